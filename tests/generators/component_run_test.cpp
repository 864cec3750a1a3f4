// The component expert's run in this process: the dialog played by the recording driver, the
// IDE by the test host.
#include "component_test_support.h"

#include "generators/component_form.h"
#include "generators/component_run.h"
#include "host/library_state.h"
#include "support/current_directory.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace oriel::component_test {
namespace {

using test::RecordingDriver;
using test::TempDirectory;
using test::TestHost;

// The iteration order of a directory is unspecified, so the names are sorted to compare equal to a
// fixed list. Every entry counts, dot files and subdirectories too, so a leftover temporary file
// makes a test fail.
std::vector<std::string> DirectoryListing(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files written by this process cannot grow beyond a size while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process. Ignored, it lets the write that crosses the limit
        // fail with an error the code can report, so this must be in place before the limit drops.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Only the soft limit is lowered. The hard limit stays, because an unprivileged process
        // could not raise it again in the destructor.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The reverse of the constructor's order: the limit is lifted while the signal is still
        // ignored.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

class ComponentRunTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        ToolServices = &host_;
        // The default user fills the dialog and presses OK. A test wanting another user replaces
        // OnModal before it calls RunComponentExpert().
        ui_.OnModal = [this](TForm& form) { Fill(form, "OkBitBtn"); };
    }
    // host_ dies with the fixture, so the global pointer must not outlive the test.
    void TearDown() override { ToolServices = nullptr; }

    // The user types the case's values and presses the button.
    void Fill(TForm& form, const char* button) {
        // This case's file name is the relative IRISH.PAS, so the unit lands in the current
        // directory, which current_ sets from dir_.
        const UnitCase& c = CaseNamed("palette_apostrophe");
        form.Control<QLineEdit>("ClassName")->setText(QString::fromLatin1(c.className));
        form.Control<QComboBox>("AncestorComboBox")->setEditText(QString::fromLatin1(c.ancestor));
        form.Control<QLineEdit>("PalettePage")->setText(QString::fromLatin1(c.palettePage));
        form.Control<QLineEdit>("FileName")->setText(QString::fromLatin1(c.fileName));
        // The click comes last: OK is disabled until all four fields are filled, and click() does
        // nothing on a disabled button.
        form.Control<QPushButton>(button)->click();
    }

    std::string Written(const std::string& name) const { return ReadWholeFile(dir_.File(name)); }
    void WriteOld(const std::string& name) const {
        // The text differs from every expected unit, so reading it back tells an untouched file
        // from a replaced one.
        ReplaceFileAtomically(dir_.File(name), "unit Old;\r\n");
    }

    // Declared before current_, whose initializer reads its path.
    TempDirectory dir_;
    test::CurrentDirectory current_{dir_.Path()};
    RecordingDriver ui_;
    TestHost host_;
};

TEST_F(ComponentRunTest, OkWritesTheUnitAndOpensItAsTheProject) {
    WriteOld("IRISH.PAS");
    RunComponentExpert();
    ASSERT_EQ(ui_.modalForms.size(), 1u);
    EXPECT_EQ(ui_.modalForms[0].name, "ComponentForm");
    EXPECT_EQ(ui_.modalForms[0].result, mrOk);
    EXPECT_EQ(DirectoryListing(dir_.Path()), std::vector<std::string>{"IRISH.PAS"});
    EXPECT_EQ(Written("IRISH.PAS"), ExpectedFile(CaseNamed("palette_apostrophe")));
    EXPECT_EQ(host_.CallNames(), (std::vector<std::string>{"ShutProject", "LoadProjectFrom"}));
    EXPECT_EQ(host_.calls[1].arguments, std::vector<std::string>{"IRISH.PAS"});
    EXPECT_TRUE(ui_.messages.empty());
}

// The file written is the one named, whatever its characters; a name longer than a text holds
// is refused with a message, the dialog stays open, and nothing is written or opened.
TEST_F(ComponentRunTest, TheUnitGoesToTheFileNamedOrNowhere) {
    // Each umlaut is one character but two bytes in UTF-8. With 53 of them the name has 207
    // characters, under 255, but 150 + 106 + 4 = 260 bytes, so the refusal shows that bytes are
    // counted.
    const auto named = [](int umlauts) {
        std::string name(150, 'k');
        for (int i = 0; i < umlauts; ++i)
            name += "\xC3\xA4";
        return name;
    };
    const std::string fits = named(50) + ".pas";    // 204 characters, 254 bytes
    const std::string tooLong = named(53) + ".pas"; // 207 characters, 260 bytes
    bool stayedOpen = false;
    ui_.OnModal = [&](TForm& form) {
        // Fill must press some button; Cancel enters the values without writing a unit. The OK
        // click after the name is replaced is the one under test.
        Fill(form, "CancelBitBtn");
        form.Control<QLineEdit>("FileName")->setText(QString::fromStdString(tooLong));
        form.Control<QPushButton>("OkBitBtn")->click();
        stayedOpen = form.ModalResult() == mrNone;
    };
    RunComponentExpert();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "The file name is too long: 260 bytes, at most 255.");
    EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
    EXPECT_TRUE(DirectoryListing(dir_.Path()).empty());
    EXPECT_TRUE(host_.calls.empty());

    ui_.OnModal = [&](TForm& form) {
        Fill(form, "CancelBitBtn");
        form.Control<QLineEdit>("FileName")->setText(QString::fromStdString(fits));
        form.Control<QPushButton>("OkBitBtn")->click();
    };
    RunComponentExpert();
    // Only the ASCII letters are expected in upper case; the umlauts keep their bytes. Offset 150
    // is where they start, as each k before them takes one byte.
    const std::string upper = std::string(150, 'K') + named(50).substr(150);
    EXPECT_EQ(DirectoryListing(dir_.Path()), std::vector<std::string>{upper + ".PAS"});
    EXPECT_TRUE(Written(upper + ".PAS").starts_with("unit " + upper + ";\r\n"));
    ASSERT_EQ(host_.CallNames(), (std::vector<std::string>{"ShutProject", "LoadProjectFrom"}));
    EXPECT_EQ(host_.calls[1].arguments, std::vector<std::string>{upper + ".PAS"});
}

TEST_F(ComponentRunTest, CancelWritesAndOpensNothing) {
    // The values are the same valid ones as in the OK test, so the button alone makes the
    // difference.
    ui_.OnModal = [this](TForm& form) { Fill(form, "CancelBitBtn"); };
    RunComponentExpert();
    EXPECT_TRUE(DirectoryListing(dir_.Path()).empty());
    EXPECT_TRUE(host_.calls.empty());
}

// The user kept the current project: the new unit is neither written nor opened.
TEST_F(ComponentRunTest, KeepingTheCurrentProjectWritesNothing) {
    // The host's refusal has to be heeded before the write, or the old unit would already be lost.
    host_.shutProjectResult = false;
    WriteOld("IRISH.PAS");
    RunComponentExpert();
    EXPECT_EQ(Written("IRISH.PAS"), "unit Old;\r\n");
    EXPECT_EQ(host_.CallNames(), std::vector<std::string>{"ShutProject"});
}

TEST_F(ComponentRunTest, WithoutServicesOnlyTheErrorBoxIsShown) {
    // Undoes the assignment in SetUp. OnModal is still set, so a dialog opened by mistake would be
    // recorded in modalForms.
    ToolServices = nullptr;
    RunComponentExpert();
    EXPECT_TRUE(ui_.modalForms.empty());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "ToolServices not available!");
    EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
    EXPECT_EQ(ui_.messages[0].buttons, TMsgDlgButtons::Ok);
    EXPECT_TRUE(DirectoryListing(dir_.Path()).empty());
}

// A write that fails half-way raises, leaves the old unit whole and no other file behind,
// and opens nothing.
TEST_F(ComponentRunTest, AFailedWriteKeepsTheOldUnitAndOpensNothing) {
    WriteOld("IRISH.PAS");
    {
        // The new unit is longer than 100 bytes, so its write breaks off. The limit holds for the
        // whole process, test output included, hence the block that ends it before the files are
        // checked.
        const FileSizeLimit limit(100);
        EXPECT_THROW(RunComponentExpert(), EInOutError);
    }
    EXPECT_EQ(DirectoryListing(dir_.Path()), std::vector<std::string>{"IRISH.PAS"});
    EXPECT_EQ(Written("IRISH.PAS"), "unit Old;\r\n");
    // The project is shut before the write, so that call is still recorded; the exception comes
    // before LoadProjectFrom.
    EXPECT_EQ(host_.CallNames(), std::vector<std::string>{"ShutProject"});
}

} // namespace
} // namespace oriel::component_test
