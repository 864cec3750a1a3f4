#include "ide_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace oriel::ide::test {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/ide/" + name;
}

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        project = CopySampleProject(work);
        directory = std::filesystem::path(project).parent_path().string();
        std::vector<std::pair<std::string, std::string>> experts;
        if (!OrielLibrary().empty())
            experts.push_back({"Oriel", OrielLibrary()});
        experts.push_back({"First", TestLibrary("TESTA")});
        WriteDelphiIni(windows, experts);
    }

    IdeRun RunScriptFile(const std::string& script, bool withProject = true) {
        std::vector<std::string> arguments{"--script", script};
        if (withProject)
            arguments.push_back(project);
        return RunIde(arguments, windows);
    }

    IdeRun RunScript(const std::string& text, bool withProject = true) {
        const std::string script = work.File("test.script");
        WriteFile(script, text);
        return RunScriptFile(script, withProject);
    }

    TempDirectory windows, work;
    std::string project;
    std::string directory;
};

TEST_F(ScriptTest, TheAboutBoxOpensFromTheHeaderItemAndClosesOnItsPicture) {
    if (OrielLibrary().empty())
        GTEST_SKIP() << "ORIEL.DLL is not built";
    const IdeRun run = RunScriptFile(Fixture("about_box.script"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(ScriptTest, AMissingControlStopsTheScript) {
    if (OrielLibrary().empty())
        GTEST_SKIP() << "ORIEL.DLL is not built";
    const IdeRun run = RunScriptFile(Fixture("missing_control.script"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "script: 4: the dialog BSplash has no control OkBitBtn\n");
}

TEST_F(ScriptTest, ADialogLeftOpenAtTheEndStopsTheScript) {
    const IdeRun run = RunScript("menu \"Test &Controls A...\"\nset NameEdit x\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "script: 1: the dialog ControlsForm is still open at the end of the script\n");
}

TEST_F(ScriptTest, EveryKindOfControlIsPlayedOnThroughTheLibrarysOwnDialog) {
    const IdeRun run = RunScriptFile(Fixture("controls.script"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "help: TESTA.HLP 42\n"
                       "message: name=Ada Lovelace (1 changes)\\nloud=on colour=blue shape=Square "
                       "size=Large cell=forty-two tab=&Types (1 changes)\n");
}

TEST_F(ScriptTest, MessageBoxesServicesCallsAndErrorsArePrintedInOrder) {
    const IdeRun run = RunScript("menu \"Test Expert &A...\"\nanswer Yes\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "message: Open the project's first unit?\\n(test library A)\n"
                       "host: UnitPath 1\n"
                       "host: LoadFileInEditor " +
                           directory +
                           "/MAIN.PAS\n"
                           "host: FileIsOpen " +
                           directory +
                           "/MAIN.PAS\n"
                           "error: Test expert A is done\n");

    const IdeRun no = RunScript("menu \"Test Expert &A...\"\nanswer no\n");
    EXPECT_EQ(no.exitCode, 0) << no.err;
    EXPECT_EQ(no.out, "message: Open the project's first unit?\\n(test library A)\n"
                      "error: Test expert A is done\n");
}

TEST_F(ScriptTest, FileDialogsAndGalleryEntries) {
    const IdeRun run = RunScript("menu \"Test &File A...\"\nfile \"/tmp/a \"\"b\"\".txt\"\n"
                                 "menu \"Test &File A...\"\nfile cancel\n"
                                 "menu \"Test &File A...\"\nfile \"cancel\"\n"
                                 "new project \"Test Project A\"\nnew form \"Test Form A\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "message: chose /tmp/a \"b\".txt\nmessage: no file\nmessage: chose cancel\n"
                       "message: Test expert Test Project A runs\n"
                       "message: Test expert Test Form A runs\n");
}

TEST_F(ScriptTest, CommandsThatCannotApplyStopTheScript) {
    using namespace std::string_literals;
    struct Case {
        std::string script;
        std::string out;
        std::string err;
    };
    const std::string controls = "menu \"Test &Controls A...\"\n";
    const std::string question = "message: Open the project's first unit?\\n(test library A)\n";
    const Case cases[] = {
        {controls + "set HiddenEdit x\n", "", "script: 2: HiddenEdit is not shown\n"},
        {controls + "click DisabledButton\n", "", "script: 2: DisabledButton is disabled\n"},
        {controls + "select ShapeList Hexagon\n", "",
         "script: 2: ShapeList has no item \"Hexagon\"\n"},
        {controls + "select PageTabs About\n", "", "script: 2: PageTabs has no tab \"About\"\n"},
        {controls + "tick NameEdit on\n", "",
         "script: 2: NameEdit is not a check box or radio button\n"},
        {controls + "set LoudCheckBox x\n", "",
         "script: 2: LoudCheckBox is not an edit or combo box\n"},
        {controls + "cell Grid 5 0 x\n", "", "script: 2: Grid has no cell 5 0\n"},
        {controls + "answer Yes\n", "", "script: 2: no message box is shown\n"},
        {controls + "file x\n", "", "script: 2: no file dialog is shown\n"},
        {controls + "menu \"Test &File A...\"\n", "",
         "script: 2: the dialog ControlsForm is shown\n"},
        {"click OkBitBtn\n", "", "script: 1: no dialog is shown\n"},
        {"close\n", "", "script: 1: no dialog is shown\n"},
        // On its way down the menu the project information item asks for the project.
        {"menu \"No such item\"\n", OrielLibrary().empty() ? "" : "host: ProjectPath\n",
         "script: 1: the Help menu has no item \"No such item\"\n"},
        {"new form \"Nope\"\n", "",
         "script: 1: the Forms page of the gallery has no entry \"Nope\"\n"},
        // A NUL byte does not cut the line short.
        {"new form \"a\0b\"\n"s, "",
         "script: 1: the Forms page of the gallery has no entry \"a\0b\"\n"s},
        {"menu \"Test Expert &A...\"\n", question,
         "script: 1: the message box \"Open the project's first unit?\\n(test library A)\" needs "
         "an answer\n"},
        {"menu \"Test Expert &A...\"\nanswer OK\n", question,
         "script: 2: the message box has no button OK\n"},
        {"menu \"Test &File A...\"\n", "",
         "script: 1: the file dialog \"Pick a file\" needs a file command\n"},
        // Commands are checked before any runs.
        {controls + "click OkBitBtn\nfrobnicate\n", "",
         "script: 3: unknown command \"frobnicate\"\n"},
        {controls + "tick LoudCheckBox maybe\n", "", "script: 2: expected tick CONTROL on|off\n"},
        {"menu \"Test &Controls A...\n", "", "script: 1: the quoted argument is not closed\n"},
    };
    for (const Case& c : cases) {
        const IdeRun run = RunScript(c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_EQ(run.out, c.out) << c.script;
        EXPECT_EQ(run.err, c.err) << c.script;
    }
}

TEST_F(ScriptTest, CloseClosesTheDialogAsItsCloseBoxWould) {
    const IdeRun run = RunScript("menu \"Test &Controls A...\"\nset NameEdit x\nclose\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "message: cancelled\n");
}

} // namespace
} // namespace oriel::ide::test
