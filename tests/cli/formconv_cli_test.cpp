// The formconv command: form text to a binary form file and back, errors on standard error
// with their position, and no output file after a fault.
#include "platform/dos_file.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

using FormconvOutcome = ProgramRun;

std::string FormFixture(const std::string& name) {
    return ReadWholeFile(std::string(ORIEL_FIXTURES) + "/form_file/" + name);
}

class FormconvCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        ASSERT_TRUE(std::filesystem::exists(Program())) << Program() << " is not built";
    }

    static std::string Program() { return std::string(ORIEL_BIN) + "/formconv"; }
    std::string Path(const std::string& name) const { return dir_.File(name); }
    void Write(const std::string& name, const std::string& bytes) const {
        ReplaceFileAtomically(Path(name), bytes);
    }

    // Runs formconv in the scratch directory with the arguments (simple words only), after
    // the shell commands of before.
    FormconvOutcome Run(const std::string& arguments, const std::string& before = "") const {
        return RunShell(before + ShellQuoted(Program()) + " " + arguments, dir_.Path());
    }

    TempDirectory dir_{"formconv-cli"};
};

TEST_F(FormconvCliTest, TextToBinaryAndBackGivesTheSameText) {
    Write("form.txt", FormFixture("canonical.txt"));
    const FormconvOutcome converted = Run("form.txt FORM.DFM");
    EXPECT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(converted.out, "");
    EXPECT_EQ(converted.err, "");

    const std::string form = ReadWholeFile(Path("FORM.DFM"));
    ASSERT_GT(form.size(), 20u);
    EXPECT_EQ(form.substr(0, 12), std::string("\xFF\x0A\x00TFORM1\x00\x30\x10", 12));
    const std::size_t length =
        static_cast<unsigned char>(form[12]) | static_cast<unsigned char>(form[13]) << 8 |
        static_cast<unsigned char>(form[14]) << 16 | static_cast<unsigned char>(form[15]) << 24;
    EXPECT_EQ(length, form.size() - 16); // the file size minus the header size
    EXPECT_EQ(form.substr(16, 4), "TPF0");

    const FormconvOutcome text = Run("--text FORM.DFM");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, FormFixture("canonical.txt"));
}

TEST_F(FormconvCliTest, DosNamesFindFilesWhateverTheirCase) {
    Write("splash.txt", FormFixture("splash.txt"));
    Write("splashfm.dfm", "old");
    EXPECT_EQ(Run("SPLASH.TXT SPLASHFM.DFM").status, 0);
    EXPECT_EQ(ReadWholeFile(Path("splashfm.dfm")), FormFixture("splash.dfm"));
    EXPECT_FALSE(std::filesystem::exists(Path("SPLASHFM.DFM"))); // the existing file was replaced
    const FormconvOutcome text = Run("--text Splashfm.Dfm");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, FormFixture("splash.txt"));
}

TEST_F(FormconvCliTest, SyntaxErrorNamesLineAndColumnAndWritesNothing) {
    Write("bad.txt", "object Form1: TForm1\r\n  Left = 12\r\n  Caption = 'unterminated\r\nend\r\n");
    const FormconvOutcome outcome = Run("bad.txt NEW.DFM");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "formconv: bad.txt: Line 3, column 13: Unterminated string\n");
    EXPECT_FALSE(std::filesystem::exists(Path("NEW.DFM")));

    Write("OLD.DFM", "keep me");
    EXPECT_EQ(Run("bad.txt OLD.DFM").status, 1);
    EXPECT_EQ(ReadWholeFile(Path("OLD.DFM")), "keep me");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()),
                            std::filesystem::directory_iterator()),
              2); // bad.txt, OLD.DFM: no temporary file left behind
}

TEST_F(FormconvCliTest, AFormFileIsWrittenWholeOrNotAtAllAndALinkStaysALink) {
    Write("splash.txt", FormFixture("splash.txt"));
    std::filesystem::create_directory(Path("forms"));
    Write("forms/SPLASHFM.DFM", "keep me");
    std::filesystem::create_symlink("forms/SPLASHFM.DFM", Path("SPLASHFM.DFM"));

    // The form file (590 bytes) does not fit under a limit of one 512-byte block.
    const FormconvOutcome failed = Run("splash.txt SPLASHFM.DFM", "trap '' XFSZ; ulimit -f 1; ");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("Cannot write"), std::string::npos) << failed.err;
    EXPECT_EQ(ReadWholeFile(Path("forms/SPLASHFM.DFM")), "keep me");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("forms")),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind

    EXPECT_EQ(Run("splash.txt SPLASHFM.DFM").status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(Path("SPLASHFM.DFM")));
    EXPECT_EQ(ReadWholeFile(Path("forms/SPLASHFM.DFM")), FormFixture("splash.dfm"));
}

TEST_F(FormconvCliTest, DamagedFormFileNamesTheOffsetAndPrintsNothing) {
    Write("form.txt", FormFixture("splash.txt"));
    ASSERT_EQ(Run("form.txt FORM.DFM").status, 0);
    const std::string form = ReadWholeFile(Path("FORM.DFM"));
    Write("CUT.DFM", form.substr(0, form.size() - 300));
    const FormconvOutcome outcome = Run("--text CUT.DFM");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(
        outcome.err.starts_with("formconv: CUT.DFM: Offset 13: the header gives a stream of "))
        << outcome.err;

    Write("TEXT.DFM", FormFixture("splash.txt"));
    const FormconvOutcome text = Run("--text TEXT.DFM");
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.err.find("not a form file"), std::string::npos) << text.err;
}

TEST_F(FormconvCliTest, MissingFileAndWrongArguments) {
    const FormconvOutcome missing = Run("NOSUCH.TXT OUT.DFM");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.starts_with("formconv: NOSUCH.TXT: Cannot open")) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(Path("OUT.DFM")));

    for (const char* arguments : {"", "--text", "--binary A B", "A --text"}) {
        const FormconvOutcome usage = Run(arguments);
        EXPECT_EQ(usage.status, 2) << arguments;
        EXPECT_TRUE(usage.err.starts_with("formconv: ")) << usage.err;
        EXPECT_NE(usage.err.find("\nusage: formconv FORM.TXT FORM.DFM"), std::string::npos)
            << usage.err;
    }
    const FormconvOutcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: formconv")) << help.out;
}

TEST_F(FormconvCliTest, ATargetThatIsTheSourceIsRefusedInEverySpelling) {
    const std::string text = FormFixture("canonical.txt");
    Write("form.txt", text);
    std::filesystem::create_directory(Path("sub"));
    std::filesystem::create_symlink("form.txt", Path("link.txt"));
    std::filesystem::create_hard_link(Path("form.txt"), Path("hard.txt"));
    for (const std::string& target :
         std::vector<std::string>{"form.txt", "./form.txt", "FORM.TXT", "sub/../form.txt",
                                  Path("form.txt"), "link.txt", "hard.txt"}) {
        const FormconvOutcome run = Run("form.txt " + ShellQuoted(target));
        EXPECT_EQ(run.status, 1) << target;
        EXPECT_EQ(run.err,
                  "formconv: form.txt: the target file " + target + " is the source file\n");
        EXPECT_EQ(ReadWholeFile(Path("form.txt")), text) << target;
    }
}

// A crafted form file whose property name holds a line end and another property: printed
// as it is, it would read back as two properties.
TEST_F(FormconvCliTest, ANameThatTextCannotCarryIsAFaultAtItsOffset) {
    const std::string name = "Left = 1\r\n  Top";
    Write("crafted.dfm", std::string("TPF0\x06TForm1\x05"
                                     "Form1") +
                             static_cast<char>(name.size()) + name +
                             std::string("\x02\x05\0\0", 4));
    const FormconvOutcome run = Run("--text crafted.dfm");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "formconv: crafted.dfm: Offset 17: the property name "
                       "\"Left = 1#13#10  Top\" is not a valid name\n");
}

// A file-size limit ends formconv by SIGXFSZ while it writes the form file: the temporary
// file goes, the old form file stays, and the exit status is 128 + 25.
TEST_F(FormconvCliTest, ASignalRemovesTheTemporaryFile) {
    Write("form.txt", "object Form1: TForm1\r\n  Data = {\r\n    " + std::string(6000, 'A') +
                          "\r\n  }\r\nend\r\n");
    Write("FORM.DFM", "the old form");
    const FormconvOutcome run = Run("form.txt FORM.DFM", "ulimit -f 1; exec ");
    EXPECT_EQ(run.status, 128 + SIGXFSZ) << run.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FORM.DFM", "form.txt"}));
    EXPECT_EQ(ReadWholeFile(Path("FORM.DFM")), "the old form");
}

} // namespace
} // namespace oriel::test
