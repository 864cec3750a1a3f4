// What the three experts do with the dialog: convert on Generate, copy the grid into the type
// table, show the failures, and hand the unit to the IDE by the expert's kind.
#include "conversion_fixture.h"
#include "header_converter/tessel_form.h"
#include "header_converter/tessel_run.h"
#include "host/library_state.h"
#include "support/current_directory.h"
#include "support/test_host.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace oriel {
namespace {

using test::HostCall;

// Runs RunTessel from the opened dialog to the calls the IDE receives. A test first stores in
// ui->OnModal what the user would do; RunTessel then shows the form, the stored steps run, and a
// click on Generate starts the conversion. ToolServices points to the recording host, whose calls
// are compared as text and in order. The units go to the test's own directory and are read back or
// compared with golden files. Answers to questions must be queued before RunTessel is called,
// because it runs to its end without a pause.
class TesselRunTest : public test::ConversionTest {
protected:
    void SetUp() override {
        ConversionTest::SetUp();
        CopyFixture("mylib.h", "mylib.h");
        CopyFixture("MYLIB.DEF", "MYLIB.DEF");
        ToolServices = &host;
    }
    void TearDown() override {
        // ToolServices is global, so it must not keep pointing to the host once this test object
        // is gone.
        ToolServices = nullptr;
        ConversionTest::TearDown();
    }

    // The user names the header, does what more is asked, and presses Generate.
    void Generate(const char* header, std::function<void(TTesselForm&)> more = {}) {
        // The steps run later, inside RunTessel, so both values are captured by copy. Of the
        // header only the pointer is copied: the text must live until then, as a string literal
        // does. The hook stays set until it is replaced.
        ui->OnModal = [header, more](TForm& shown) {
            // The cast is unchecked and holds as long as the form shown is a TTesselForm.
            auto& form = static_cast<TTesselForm&>(shown);
            // The header goes first because setting it rewrites the DLL, unit and definition file
            // names. In the other order it would undo what more typed.
            form.Header->setText(QString::fromLatin1(header));
            // Calling an empty std::function would throw.
            if (more)
                more(form);
            form.ConvertBtn->click();
        };
    }

    // Joins a call's name and arguments with blanks, so one comparison covers which calls came,
    // their order and what they were given.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const HostCall& call : host.calls) {
            std::string text = call.name;
            for (const std::string& argument : call.arguments)
                text += " " + argument;
            calls.push_back(text);
        }
        return calls;
    }

    test::TestHost host;
};

using CallList = std::vector<std::string>;

TEST_F(TesselRunTest, MenuItemOpensTheUnitInTheEditor) {
    Generate("c:\\src\\mylib.h");
    RunTessel(TExpertKind::MenuItem);
    EXPECT_EQ(Read(Src("MYLIB.PAS")), Read(test::Fixture("golden/mylib_implicit.pas")));
    EXPECT_EQ(Calls(),
              (CallList{"FileIsOpen c:\\src\\MYLIB.PAS", "LoadFileInEditor c:\\src\\MYLIB.PAS"}));
    ASSERT_EQ(ui->modalForms.size(), 1u);
    EXPECT_EQ(ui->modalForms[0].name, "TesselForm");
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(TesselRunTest, CutLinesAreToldAfterTheConversion) {
    // The fixed parts have 20 and 2 characters, so with 280 times x the line has 302, over the
    // limit of 255. It occurs twice around a short line, hence the count of 2 in the message.
    const std::string prototype = "int FAR PASCAL Long(" + std::string(280, 'x') + ");\r\n";
    Write("cut.h", prototype + "int FAR PASCAL Short(void);\r\n" + prototype);
    Generate("c:\\src\\cut.h");
    RunTessel(TExpertKind::MenuItem);
    EXPECT_EQ(
        ui->MessageTexts(),
        std::vector<std::string>{"2 lines of c:\\src\\cut.h longer than 255 characters were cut."});
    EXPECT_EQ(Calls(),
              (CallList{"FileIsOpen c:\\src\\CUT.PAS", "LoadFileInEditor c:\\src\\CUT.PAS"}));
}

TEST_F(TesselRunTest, BrowsedHeaderIsConvertedAndOpened) {
    ui->fileAnswers.push_back(std::string("c:\\src\\mylib.h"));
    ui->OnModal = [](TForm& shown) {
        auto& form = static_cast<TTesselForm&>(shown);
        form.BrowseBnt->click();
        form.ConvertBtn->click();
    };
    RunTessel(TExpertKind::MenuItem);
    EXPECT_EQ(Read(Src("MYLIB.PAS")), Read(test::Fixture("golden/mylib_implicit.pas")));
    EXPECT_EQ(Calls(),
              (CallList{"FileIsOpen c:\\src\\MYLIB.PAS", "LoadFileInEditor c:\\src\\MYLIB.PAS"}));
}

TEST_F(TesselRunTest, HeaderWithoutDirectoryIsReadFromTheCurrentOne) {
    {
        // The guard sits in a block of its own, so its life ends before the results are compared.
        const test::CurrentDirectory current(Src(""));
        Generate("mylib");
        RunTessel(TExpertKind::MenuItem);
    }
    // The golden unit, its header named without a directory.
    std::string expected = Read(test::Fixture("golden/mylib_implicit.pas"));
    const std::string named = "{=> c:\\src\\MYLIB.H <=}";
    // If the golden unit lacked this text, find would give npos and replace would throw, so the
    // test cannot pass by comparing an unchanged text.
    expected.replace(expected.find(named), named.size(), "{=> MYLIB.H <=}");
    EXPECT_EQ(Read(Src("MYLIB.PAS")), expected);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(Calls(), (CallList{"FileIsOpen MYLIB.PAS", "LoadFileInEditor MYLIB.PAS"}));
}

TEST_F(TesselRunTest, MenuItemRereadsAnOpenUnit) {
    // The open file is spelt in another letter case than the unit, yet it must be found open and
    // re-read, not loaded a second time.
    host.openFiles.push_back("C:\\SRC\\mylib.pas");
    Generate("c:\\src\\mylib.h");
    RunTessel(TExpertKind::MenuItem);
    EXPECT_EQ(Calls(),
              (CallList{"FileIsOpen c:\\src\\MYLIB.PAS", "RereadFile c:\\src\\MYLIB.PAS"}));
}

TEST_F(TesselRunTest, FormEntryAddsTheUnitAsAModule) {
    Generate("c:\\src\\mylib.h", [](TTesselForm& form) { form.ExplicitUnit->click(); });
    RunTessel(TExpertKind::FormEntry);
    // 131 is the decimal form of the flags 0x83 checked below.
    EXPECT_EQ(Calls(), (CallList{"AddNewModule c:\\src\\MYLIB.PAS 131"}));
    ASSERT_EQ(host.addedModules.size(), 1u);
    // The module receives the whole text of the unit, not just its file name.
    EXPECT_EQ(host.addedModules[0].source, Read(test::Fixture("golden/mylib_explicit.pas")));
    EXPECT_FALSE(host.addedModules[0].form.has_value());
    EXPECT_EQ(host.addedModules[0].flags, 0x83);
}

TEST_F(TesselRunTest, FormEntryRereadsWhenAddingFails) {
    // Makes AddNewModule throw. RunTessel has to catch this itself and fall back on RereadFile, so
    // no error reaches the host.
    host.failures["AddNewModule"] = "module exists";
    Generate("c:\\src\\mylib.h");
    RunTessel(TExpertKind::FormEntry);
    EXPECT_EQ(Calls(),
              (CallList{"AddNewModule c:\\src\\MYLIB.PAS 131", "RereadFile c:\\src\\MYLIB.PAS"}));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(TesselRunTest, ProjectEntryOpensTheUnitAsTheProject) {
    // Both steps report false, and the project is loaded all the same: their results do not stop
    // the hand-over.
    host.storeProjectResult = false;
    host.shutProjectResult = false;
    Generate("c:\\src\\mylib.h");
    RunTessel(TExpertKind::ProjectEntry);
    EXPECT_EQ(Calls(),
              (CallList{"StoreProject", "ShutProject", "LoadProjectFrom c:\\src\\MYLIB.PAS"}));
}

TEST_F(TesselRunTest, EveryHandOverNamesTheUnitTheConversionWrote) {
    // Typed as api.int, the unit is written as API.PAS, and that is what each kind hands over.
    const std::string unit = "c:\\src\\API.PAS";
    struct Case {
        TExpertKind kind;
        const char* openFile; // a file the IDE has open, or null
        CallList calls;
    } cases[] = {
        {TExpertKind::MenuItem, nullptr, {"FileIsOpen " + unit, "LoadFileInEditor " + unit}},
        {TExpertKind::MenuItem, "C:\\SRC\\api.pas", {"FileIsOpen " + unit, "RereadFile " + unit}},
        {TExpertKind::FormEntry, nullptr, {"AddNewModule " + unit + " 131"}},
        {TExpertKind::ProjectEntry,
         nullptr,
         {"StoreProject", "ShutProject", "LoadProjectFrom " + unit}},
    };
    for (const Case& c : cases) {
        // One host serves all the cases, so what the previous case recorded or left open has to go
        // first.
        host.calls.clear();
        host.openFiles.clear();
        host.addedModules.clear();
        if (c.openFile)
            host.openFiles.push_back(c.openFile);
        // A unit left by the previous case would raise the overwrite question, for which no answer
        // is queued. On the first pass there is no file, and remove then does nothing.
        std::filesystem::remove(Src("API.PAS"));
        Generate("c:\\src\\mylib.h", [](TTesselForm& form) { form.Import->setText("api.int"); });
        RunTessel(c.kind);
        EXPECT_TRUE(std::filesystem::exists(Src("API.PAS")));
        EXPECT_FALSE(std::filesystem::exists(Src("API.INT")));
        EXPECT_EQ(Calls(), c.calls);
        if (c.kind == TExpertKind::FormEntry) {
            ASSERT_EQ(host.addedModules.size(), 1u);
            // The ten characters take in the carriage return, so the name must end right after API
            // and the line end must arrive unchanged.
            EXPECT_EQ(host.addedModules[0].source.substr(0, 10), "unit API;\r");
        }
    }
    // A module that cannot be added is re-read under the same name.
    host.calls.clear();
    host.failures["AddNewModule"] = "module exists";
    Generate("c:\\src\\mylib.h", [](TTesselForm& form) { form.Import->setText("api.int"); });
    // API.PAS is still there from the last case, so this run does ask whether to overwrite it.
    ui->messageAnswers.push_back(mrYes);
    RunTessel(TExpertKind::FormEntry);
    EXPECT_EQ(Calls(), (CallList{"AddNewModule " + unit + " 131", "RereadFile " + unit}));
    // An empty unit name writes ".PAS" in the header's directory, and that file is opened.
    host.calls.clear();
    Generate("c:\\src\\mylib.h", [](TTesselForm& form) { form.Import->clear(); });
    RunTessel(TExpertKind::MenuItem);
    EXPECT_TRUE(std::filesystem::exists(Src(".PAS")));
    EXPECT_EQ(Calls(), (CallList{"FileIsOpen c:\\src\\.PAS", "LoadFileInEditor c:\\src\\.PAS"}));
}

TEST_F(TesselRunTest, DllBaseIsCutBeforeItsFirstDot) {
    // The base of c:\bin\mylib.v2.dll is MYLIB: its definition file is c:\src\MYLIB.DEF.
    Generate("c:\\src\\mylib.h",
             [](TTesselForm& form) { form.DLL->setText("c:\\bin\\mylib.v2.dll"); });
    RunTessel(TExpertKind::MenuItem);
    const std::string unit = Read(Src("MYLIB.PAS"));
    // With a base of MYLIB.V2 the definition file would not be found and the unit would carry this
    // error text.
    EXPECT_EQ(unit.find("Error: could not open definition file"), std::string::npos);
    // The import name is cut the same way and loses its directory too.
    EXPECT_NE(unit.find("procedure Bar; external 'MYLIB' index 3;"), std::string::npos);
}

TEST_F(TesselRunTest, CloseConvertsNothingAndForgetsGridEdits) {
    ui->OnModal = [](TForm& shown) {
        auto& form = static_cast<TTesselForm&>(shown);
        form.Header->setText("c:\\src\\mylib.h");
        // The edits stay in the form's grid until Generate copies them to the type table, so
        // closing the dialog drops them with the form.
        form.SetCell(0, 102, "hwnd");
        form.SetCell(1, 102, "HWnd");
        form.CloseBtn->click();
    };
    RunTessel(TExpertKind::MenuItem);
    EXPECT_FALSE(std::filesystem::exists(Src("MYLIB.PAS")));
    EXPECT_TRUE(TypeMap().Row(102).CName.Empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TesselRunTest, GenerateKeepsGridEditsForLaterRuns) {
    Generate("c:\\src\\mylib.h", [](TTesselForm& form) {
        form.SetCell(0, 102, "hwnd");
        form.SetCell(1, 102, "HWnd");
        // Names are cut to 31 characters on their way into the table. This one has 36 and keeps
        // the 26 letters and 01234; the Pascal name below has 37 and ends at 0123.
        form.SetCell(0, 103, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        form.SetCell(1, 103, "TAbcdefghijklmnopqrstuvwxyz0123456789");
    });
    RunTessel(TExpertKind::MenuItem);
    // The C name is stored in upper case, while the Pascal name keeps its letters as typed.
    EXPECT_EQ(TypeMap().Row(102).CName, "HWND");
    EXPECT_EQ(TypeMap().Row(102).PascalName, "HWnd");
    EXPECT_EQ(TypeMap().Row(103).CName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    EXPECT_EQ(TypeMap().Row(103).PascalName, "TAbcdefghijklmnopqrstuvwxyz0123");
    // The same run already uses the new row, so the grid must be copied before the conversion
    // starts.
    EXPECT_NE(Read(Src("MYLIB.PAS")).find("function Foo(hWnd: HWnd; "), std::string::npos);
    TTesselForm next;
    EXPECT_EQ(next.Cell(0, 102), "HWND");
}

TEST_F(TesselRunTest, FailuresAreShownAndNothingIsHandedOver) {
    Generate("c:\\src\\none.h");
    RunTessel(TExpertKind::MenuItem);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].text, "Could not open header file...");
    EXPECT_EQ(ui->messages[0].type, TMsgDlgType::Error);
    EXPECT_EQ(ui->messages[0].buttons, TMsgDlgButtons::Ok);

    // A directory under the temporary file's name makes it impossible to open that file for
    // writing. The messages add up over the three runs, so each run looks at the next index.
    std::filesystem::create_directory(Src("MYLIB.$$$"));
    Generate("c:\\src\\mylib.h");
    RunTessel(TExpertKind::MenuItem);
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[1].text, "Could not write temp-files...");
    std::filesystem::remove(Src("MYLIB.$$$"));

    std::filesystem::remove(Src("MYLIB.PAS"));
    // The same trick blocks the unit itself. The directory does not count as an existing unit: the
    // third message is the error, not the overwrite question.
    std::filesystem::create_directory(Src("MYLIB.PAS"));
    Generate("c:\\src\\mylib.h");
    RunTessel(TExpertKind::MenuItem);
    ASSERT_EQ(ui->messages.size(), 3u);
    EXPECT_EQ(ui->messages[2].text, "Could not write import unit c:\\src\\MYLIB.PAS...");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TesselRunTest, DeclinedOverwriteShowsNothingMore) {
    Write("MYLIB.PAS", "unit MYLIB; { mine }\r\n");
    Generate("c:\\src\\mylib.h");
    // Declining is not a failure: the question stays the sole message, the old unit keeps its text
    // and the IDE is not called.
    ui->messageAnswers.push_back(mrNo);
    RunTessel(TExpertKind::MenuItem);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].text, "Import unit c:\\src\\MYLIB.PAS exists, overwrite?");
    EXPECT_EQ(Read(Src("MYLIB.PAS")), "unit MYLIB; { mine }\r\n");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(TesselRunTest, WithoutServicesTheUnitIsOnlyWritten) {
    // Undoes what SetUp set. RunTessel has to allow for a null ToolServices: it still writes the
    // unit, then skips the hand-over without a message.
    ToolServices = nullptr;
    Generate("c:\\src\\mylib.h");
    RunTessel(TExpertKind::ProjectEntry);
    EXPECT_TRUE(std::filesystem::exists(Src("MYLIB.PAS")));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(ui->messages.empty());
}

} // namespace
} // namespace oriel
