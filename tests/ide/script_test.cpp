/*
 * Plays scripts of user commands (menu, click, key, show and others) on the IDE and compares its
 * exit code, output and error text with exact expected values. SetUp gives a test its own project
 * copy and an ini file naming the expert libraries; RunScript writes the commands to a file, and
 * RunScriptFile hands that file to RunIde. A script that plays to its end exits with 0. One that
 * stops exits with 2 and leaves "script: LINE: reason" in err, while out keeps what was printed
 * before the stop. Tables of scripts go through a loop that names the failing script.
 */
#include "ide_fixture.h"

#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace oriel::ide::test {
namespace {

// ORIEL_FIXTURES must be a macro giving the directory as a string; the result names a script kept
// with the tests, while RunScript takes its text from the test itself.
std::string Fixture(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/ide/" + name;
}

// The place and size of windows depend on the screen and the fonts; they are checked where
// they matter (the snap test), elsewhere they read "at X,Y size W,H".
std::string WithoutGeometry(const std::string& out) {
    // Static, so the pattern is compiled once for all calls. It needs both the " at " part and the
    // size: " at 12,-8 size 640,480" is masked, with a minus sign allowed for windows left of or
    // above the origin, but the "size 96,106" of an image has no position and is still compared
    // exactly.
    static const std::regex geometry(" at -?[0-9]+,-?[0-9]+ size [0-9]+,[0-9]+");
    return std::regex_replace(out, geometry, " at X,Y size W,H");
}

// GoogleTest builds a new fixture object for each test, so no test sees the files, project or ini
// file of another. Two runs inside one test do share them.
class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CopySampleProject must come first: the directory is cut from the path it returns, and
        // the tests build the expected "host:" lines from that directory.
        project = CopySampleProject(work);
        directory = std::filesystem::path(project).parent_path().string();
        std::vector<std::pair<std::string, std::string>> experts;
        // The Oriel library is left out of the ini file when it is not built, so tests that need
        // TESTA alone still run. Tests that open Oriel's own dialogs must skip themselves by the
        // same check, and an expected text that depends on the library must allow for both states.
        if (!OrielLibrary().empty())
            experts.push_back({"Oriel", OrielLibrary()});
        experts.push_back({"First", TestLibrary("TESTA")});
        WriteDelphiIni(windows, experts);
    }

    // Runs a script that is already on disk. The project goes last on the command line, after the
    // option and its value, and is dropped when withProject is false.
    IdeRun RunScriptFile(const std::string& script, bool withProject = true) {
        std::vector<std::string> arguments{"--script", script};
        if (withProject)
            arguments.push_back(project);
        // The windows directory goes along so that this run works with the ini file written by
        // SetUp.
        return RunIde(arguments, windows);
    }

    // The text goes to the same test.script each time, so a later call overwrites the earlier
    // script. That does no harm, because the result of a run is returned before the next text is
    // written. Line numbers in the error texts count from 1 in this text.
    IdeRun RunScript(const std::string& text, bool withProject = true) {
        const std::string script = work.File("test.script");
        WriteFile(script, text);
        return RunScriptFile(script, withProject);
    }

    // The ini file and the working files live in separate directories, so a test can make files in
    // work without touching the ini file.
    TempDirectory windows, work;
    std::string project;
    std::string directory;
};

TEST_F(ScriptTest, TheAboutBoxOpensFromTheHeaderItemAndClosesOnItsPicture) {
    if (OrielLibrary().empty())
        GTEST_SKIP() << "ORIEL.DLL is not built";
    // The script has to close the box itself: a dialog still open at the end would give exit code
    // 2, as a test below shows.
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
    // The 4 is the line of the command within the script file, so adding or removing a line above
    // it in missing_control.script changes this text.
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
    // The doubled backslash stands for the two characters \n in the output: a line break inside a
    // message is printed in that form, so that one message stays on one line of output.
    EXPECT_EQ(run.out, "help: TESTA.HLP 42\n"
                       "message: name=Ada Lovelace (1 changes)\\nloud=on colour=blue shape=Square "
                       "size=Large cell=forty-two tab=&Types (1 changes)\n");
}

TEST_F(ScriptTest, MessageBoxesServicesCallsAndErrorsArePrintedInOrder) {
    // Answering Yes makes the expert call the host, and its calls appear between the question and
    // the final message. That last text is an "error:" line in out, not in err, and the exit code
    // stays 0: an error shown by an expert does not stop the script.
    const IdeRun run = RunScript("menu \"Test Expert &A...\"\nanswer Yes\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "message: [confirmation] Open the project's first unit?\\n(test library A)\n"
                       "host: UnitPath 1\n"
                       "host: LoadFileInEditor " +
                           directory +
                           "/MAIN.PAS\n"
                           "host: FileIsOpen " +
                           directory +
                           "/MAIN.PAS\n"
                           "error: Test expert A is done\n");

    // The other branch: without Yes the three host calls are gone and the rest is unchanged. The
    // button is written in lower case here, so answers match whatever their case.
    const IdeRun no = RunScript("menu \"Test Expert &A...\"\nanswer no\n");
    EXPECT_EQ(no.exitCode, 0) << no.err;
    EXPECT_EQ(no.out, "message: [confirmation] Open the project's first unit?\\n(test library A)\n"
                      "error: Test expert A is done\n");
}

TEST_F(ScriptTest, FileDialogsAndGalleryEntries) {
    // Inside quotes a doubled quote stands for one, so the first name arrives as /tmp/a "b".txt. A
    // bare cancel dismisses the dialog, while "cancel" in quotes is a file of that name; the
    // second and third messages tell the two apart.
    const IdeRun run = RunScript("menu \"Test &File A...\"\nfile \"/tmp/a \"\"b\"\".txt\"\n"
                                 "menu \"Test &File A...\"\nfile cancel\n"
                                 "menu \"Test &File A...\"\nfile \"cancel\"\n"
                                 "new project \"Test Project A\"\nnew form \"Test Form A\"\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "message: chose /tmp/a \"b\".txt\n"
                       "message: no file\n"
                       "message: chose cancel\n"
                       "message: Test expert Test Project A runs\n"
                       "message: Test expert Test Form A runs\n");
}

TEST_F(ScriptTest, CommandsThatCannotApplyStopTheScript) {
    using namespace std::string_literals;
    // No exit code here, since the loop below expects 2 for all the rows.
    struct Case {
        std::string script;
        std::string out;
        std::string err;
    };
    const std::string controls = "menu \"Test &Controls A...\"\n";
    // Expected in out although the script stops: the question is printed when the box appears,
    // before the script is found to lack a fitting answer.
    const std::string question =
        "message: [confirmation] Open the project's first unit?\\n(test library A)\n";
    // The rows build on states: a control that is hidden, disabled or of the wrong kind, a command
    // without its dialog, a dialog without its command. A box or file dialog that gets no answer
    // is reported at the menu line that raised it, a wrong answer at its own line. The row with
    // the NUL byte needs the s suffix on both strings, because a plain literal turned into a
    // std::string ends at the first NUL and the row would then compare shortened texts.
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
        // A new run per row, so a dialog left open by one script cannot affect the next. The
        // script is added to each check because the line number alone would not tell which row
        // failed.
        const IdeRun run = RunScript(c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_EQ(run.out, c.out) << c.script;
        EXPECT_EQ(run.err, c.err) << c.script;
    }
}

TEST_F(ScriptTest, CloseClosesTheDialogAsItsCloseBoxWould) {
    // The "cancelled" message comes from the form's own handling, so close must go through it and
    // not just remove the window. The exit code 0 also shows that nothing is left open.
    const IdeRun run = RunScript("menu \"Test &Controls A...\"\nset NameEdit x\nclose\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "message: cancelled\n");
}

// Unlike the local Case above, a row here carries its exit code, so scripts that succeed and
// scripts that stop can share one table.
struct ScriptCase {
    std::string script;
    int exitCode;
    std::string out;
    std::string err;
};

// A free function cannot call the fixture's protected RunScript, so the caller passes a lambda
// that does. The checks are EXPECT ones, and a failing row does not keep the later rows from
// running.
void ExpectRuns(const std::function<IdeRun(const std::string&)>& run,
                const std::vector<ScriptCase>& cases) {
    for (const ScriptCase& c : cases) {
        const IdeRun result = run(c.script);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.script;
        // The output alone is masked, so an expected window line must spell out "at X,Y size W,H"
        // itself. Error texts are compared as they are.
        EXPECT_EQ(WithoutGeometry(result.out), c.out) << c.script;
        EXPECT_EQ(result.err, c.err) << c.script;
    }
}

TEST_F(ScriptTest, ShowKeyDblclickColourWaitAndSnapOnTheCollectionsDialogs) {
    if (OrielLibrary().empty())
        GTEST_SKIP() << "ORIEL.DLL is not built";
    const std::string dll = "menu \"&DLL Source Expert...\"\n";
    // In these rows a name typed into Edit1 fills Edit2, "missing.res" giving "missing.r32", and
    // makes BitBtn1 usable. With nothing typed the button is listed as disabled.
    const std::string resconv = "menu \"&16- to 32-bit Resource Converter...\"\n";
    // {Right} moves from the first tab to the second, and the notebook page follows. A tab may be
    // named with or without its ampersand: the rows use both "&About" and Types.
    const std::string tessel = "menu \"Oriel's C DLL &Header Converter (1.03)...\"\n";
    // This dialog opens from the header item, so its rows expect no ProjectPath line. The double
    // click on the picture also closes it, or the script would end with exit code 2.
    const std::string about = "menu \"&Oriel's Collection of Experts:\"\n";
    // Picking an item below the project information item asks for the project first.
    const std::string asked = "host: ProjectPath\n";
    // The help file is looked for beside the library, so the expected path is built from the
    // library's own. The topic number is added in the row, as " 7".
    const std::string help =
        "help: " + (std::filesystem::path(OrielLibrary()).parent_path() / "ORIEL.HLP").string();
    // None of these directories exist, so the write has to fail. The check after the table makes
    // sure that snap did not create them.
    const std::string missing = work.File("no/such/directory/dialog.png");
    // Two bitmaps, ordinal 1 and TBTN; each is announced in a plain box.
    const std::string bitmaps = work.File("bitmaps.res");
    // The length 32 is given because the data holds NUL bytes, at which a plain literal would end.
    // The literal is split before "abcd" because those letters are hex digits and would be read as
    // part of the \x00 escape. Any change to the data must keep the length in step.
    WriteFile(bitmaps, std::string("\xFF\x02\x00\xFF\x01\x00\x30\x00\x04\x00\x00\x00"
                                   "abcd\xFF\x02\x00TBTN\x00\x30\x10\x02\x00\x00\x00xy",
                                   32));
    // Keys act in order: "MyDLL" with {End} and two {Backspace} is "MyD", Z makes "MyDZ", and
    // {Home}X gives "XMyDZ". In the next row {Tab} goes from Help round to DLLName, where the X
    // replaces the whole text. Rows that stop while playing still expect the ProjectPath line, as
    // the menu command has run; rows wrong as written expect empty output. A cell is given as
    // column, then row, so "1 0" is a heading. Unlike file, colour does not take a quoted
    // "cancel".
    const std::vector<ScriptCase> cases = {
        {dll + "show\nclick Cancel\n", 0,
         asked + "show: DLLSourceForm form \"DLL Source Expert\" at X,Y size W,H\n"
                 "show: DLLName edit \"MyDLL\" focused\n"
                 "show: ResourceCheckBox check \"Include {$R MyDLL.RES}\"\n"
                 "show: ExitProcCheckBox check \"procedure MyDLLExitProc;\" checked\n"
                 "show: BPWCompatibleCheckBox check \"BPW downwards compatible\" checked\n"
                 "show: FunctionCheckBox check \"function Max(var X,Y: Integer): Integer;\"\n"
                 "show: ProcedureCheckBox check \"procedure Swap(var X,Y: Integer);\"\n"
                 "show: Ok button \"&OK\"\n"
                 "show: Cancel button \"Cancel\"\n"
                 "show: Help button \"&Help\"\n"
                 "show: Main group \"\"\n"
                 "show: DLLLabel label \"DLL name:\"\n"
                 "show: ExitCodeGroupBox group \"Exit Code\"\n"
                 "show: ExampleCodeGroupBox group \"Example Code\"\n",
         ""},
        // Keys go where the focus is; the captions follow the name as typed.
        {dll + "key DLLName \"{End}{Backspace}{Backspace}Z{Home}X\"\nshow DLLName\n"
               "show ExitProcCheckBox\nkey \"{F1}\"\nkey \"{Esc}\"\n",
         0,
         asked +
             "show: DLLName edit \"XMyDZ\" focused\n"
             "show: ExitProcCheckBox check \"procedure XMyDZExitProc;\" checked\n" +
             help + " 7\n",
         ""},
        {dll + "key Help \"{Tab}X\"\nshow DLLName\nclick Cancel\n", 0,
         asked + "show: DLLName edit \"X\" focused\n", ""},
        {resconv + "key Edit1 \"missing.res\"\nshow Edit2\nshow BitBtn1\nclick BitBtn1\nclose\n", 0,
         asked + "show: Edit2 edit \"missing.r32\"\n"
                 "show: BitBtn1 button \" &Convert from 16-bits to 32-bits resource\"\n"
                 "message: [error] Error reading file missing.res\n",
         ""},
        {resconv + "key Edit1 \"" + bitmaps + "\"\nclick BitBtn1\nclose\n", 0,
         asked + "message: Bitmap ID: 1 (4-48)\nmessage: Bitmap name: TBTN (2-4144)\n", ""},
        {resconv + "show BitBtn1\nshow CheckBox1\nwait 0\nclose\n", 0,
         asked + "show: BitBtn1 button \" &Convert from 16-bits to 32-bits resource\" disabled\n"
                 "show: CheckBox1 check \"Overwrite existing file\" checked\n",
         ""},
        {tessel + "key TabSet \"{Right}\"\nshow TabSet\nshow Notebook\nshow HelpBtn\n"
                  "select TabSet \"&About\"\nshow ProgramIcon\nshow AboutMemo\nclick CloseBtn\n",
         0,
         asked + "show: TabSet tabs \"&Types\" focused\n"
                 "show: TabSet[0] \"&Main\"\n"
                 "show: TabSet[1] \"&Types\" selected\n"
                 "show: TabSet[2] \"&About\"\n"
                 "show: Notebook notebook \"Types\"\n"
                 "show: HelpBtn button \"&Help\" hidden\n"
                 "show: ProgramIcon image \"\" size 32,32\n"
                 "show: AboutMemo memo \"Tessel 1.03 - C DLL Header Converter Expert for "
                 "Delphi\\n\\nTessel 1.03 is a C DLL Header Conversion Expert for Delphi, "
                 "\\nthat assists in the task of converting C DLL header files to Delphi "
                 "\\nimplicit or explicit import units.\"\n",
         ""},
        {about + "show\ndblclick Image\n", 0,
         "show: BSplash form \"Splash\" at X,Y size W,H\n"
         "show: Panel1 panel \"\"\n"
         "show: Image image \"\" size 96,106\n"
         "show: Header label \"Oriel's Collection of Delphi 1.0\"\n"
         "show: Experts label \"Experts\"\n"
         "show: Label2 label \"Twenty experts for the Delphi 1.0 IDE\"\n"
         "show: Label1 label \"1.03\"\n",
         ""},
        // What cannot apply stops the script.
        {dll + "show Nope\n", 2, asked,
         "script: 2: the dialog DLLSourceForm has no control Nope\n"},
        {dll + "dblclick DLLName \"MyDLL\"\n", 2, asked, "script: 2: DLLName is not a list\n"},
        {dll + "colour #00FF00\n", 2, asked, "script: 2: no colour dialog is shown\n"},
        {dll + "window \"DLL Source Expert\"\n", 2, asked,
         "script: 2: the dialog DLLSourceForm is shown\n"},
        {tessel + "select TabSet Types\nkey HelpBtn x\n", 2, asked,
         "script: 3: HelpBtn is not shown\n"},
        // The headings are the types grid's fixed row 0; its last row is 128.
        {tessel + "select TabSet Types\ncell StringGridTypes 1 0 \"x\"\n", 2, asked,
         "script: 3: the cell 1 0 of StringGridTypes cannot be edited\n"},
        {tessel + "select TabSet Types\ncell StringGridTypes 0 129 \"x\"\n", 2, asked,
         "script: 3: StringGridTypes has no cell 0 129\n"},
        {about + "snap \"" + missing + "\"\n", 2, "",
         "script: 2: Cannot write " + missing + ": No such file or directory\n"},
        {"window \"Nope\"\n", 2, "", "script: 1: no open window has the caption \"Nope\"\n"},
        {"show\n", 2, "", "script: 1: no dialog is shown\n"},
        {"key \"x\"\n", 2, "", "script: 1: no dialog is shown\n"},
        // ... and so does a command that is wrong as written, before anything runs.
        {dll + "wait -1\n", 2, "", "script: 2: expected wait MS, from 0 to 60000\n"},
        {dll + "wait 60001\n", 2, "", "script: 2: expected wait MS, from 0 to 60000\n"},
        {dll + "colour red\n", 2, "", "script: 2: expected colour #RRGGBB or colour cancel\n"},
        {dll + "colour \"cancel\"\n", 2, "",
         "script: 2: expected colour #RRGGBB or colour cancel\n"},
        {dll + "snap dialog.bmp\n", 2, "", "script: 2: expected snap FILE.png\n"},
        {dll + "key \"{Foo}\"\n", 2, "",
         "script: 2: unknown key {Foo} (a brace is typed as {{} or {}})\n"},
        {dll + "dblclick\n", 2, "", "script: 2: expected dblclick CONTROL [\"ITEM\"]\n"},
        {dll + "show a b\n", 2, "", "script: 2: expected show [CONTROL]\n"},
    };
    // Captures this to reach the fixture's directories, so it must not outlive the test;
    // ExpectRuns uses it during the call and does not keep it.
    ExpectRuns([this](const std::string& script) { return RunScript(script); }, cases);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(missing).parent_path()));
}

TEST_F(ScriptTest, ShowListsEveryCellOfTheTypesGridThatIsNotEmpty) {
    if (OrielLibrary().empty())
        GTEST_SKIP() << "ORIEL.DLL is not built";
    // Lists the grid, fills one cell in an empty row and one in the last row, then lists it again
    // in the same run. Column comes before row, so "0 24" is the first column of row 24.
    const IdeRun run = RunScript("menu \"Oriel's C DLL &Header Converter (1.03)...\"\n"
                                 "select TabSet Types\nshow StringGridTypes\n"
                                 "cell StringGridTypes 0 24 \"line\"\"break\"\n"
                                 "cell StringGridTypes 1 128 \"TLast\"\nshow StringGridTypes\n"
                                 "select TabSet Main\nclick CloseBtn\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Used both as an expected text and as the mark where a listing starts. It holds for both
    // listings because the edits leave rows 0 and 1 alone.
    const std::string heading = "show: StringGridTypes grid \"\" focused\n"
                                "show: StringGridTypes[0,0] \"  C built-in or defined type:\"\n"
                                "show: StringGridTypes[1,0] \"  ObjectPascal equivalent type:\"\n"
                                "show: StringGridTypes[0,1] \"INT\"\n"
                                "show: StringGridTypes[1,1] \"Integer\"\n";
    const std::size_t first = run.out.find(heading);
    ASSERT_NE(first, std::string::npos) << run.out;
    // Starting one character further on skips the first match. Both finds are ASSERTs because
    // substr with npos as its start throws.
    const std::size_t second = run.out.find(heading, first + 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    // Splitting the output at the second heading keeps the two listings apart; otherwise a cell
    // added later could satisfy or spoil a check on the first one.
    const std::string before = run.out.substr(first, second - first);
    const std::string after = run.out.substr(second);
    // Row 24 is the first empty row; a quote in a text is doubled.
    EXPECT_EQ(before.find("[0,24]"), std::string::npos);
    // The two lines must be neighbours. Cells are listed row by row, so [1,23] directly followed
    // by [0,25] proves that neither cell of row 24 was printed.
    EXPECT_NE(before.find("show: StringGridTypes[1,23] \"Extended\"\n"
                          "show: StringGridTypes[0,25] \"HANDLE\"\n"),
              std::string::npos);
    // The new cell has to appear in its place between its neighbours, not at the end, and its one
    // quote is printed doubled.
    EXPECT_NE(after.find("show: StringGridTypes[1,23] \"Extended\"\n"
                         "show: StringGridTypes[0,24] \"line\"\"break\"\n"
                         "show: StringGridTypes[0,25] \"HANDLE\"\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("show: StringGridTypes[1,101] \"TKanjiStruct\"\n"), std::string::npos);
    // The last row is 128, the grid's own numbering with the headings as row 0.
    EXPECT_EQ(before.find("[1,128]"), std::string::npos);
    EXPECT_NE(after.find("show: StringGridTypes[1,128] \"TLast\"\n"), std::string::npos);
}

// The picture of the window as drawn: its size is the window's, and it is not blank.
TEST_F(ScriptTest, SnapWritesThePictureOfTheWindowAsShown) {
    if (OrielLibrary().empty())
        GTEST_SKIP() << "ORIEL.DLL is not built";
    const std::string dialog = work.File("dll source.png");
    // The extension in capitals checks that snap takes .PNG as well as .png.
    const std::string main = work.File("main.PNG");
    // The first snap comes before any menu command, when no dialog is open. The second is taken
    // with the dialog up, after show has printed the size it must match. Quotes are needed for the
    // space in the file name.
    const IdeRun run =
        RunScript("snap \"" + main + "\"\nmenu \"&DLL Source Expert...\"\nshow\nsnap \"" + dialog +
                  "\"\nclick Cancel\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::smatch size;
    // The size is read from the unmasked output, since it differs from screen to screen. The
    // matches point into run.out, which must stay alive while size is used.
    ASSERT_TRUE(std::regex_search(
        run.out, size, std::regex("show: DLLSourceForm form .* size ([0-9]+),([0-9]+)\n")))
        << run.out;
    const QImage picture(QString::fromStdString(dialog), "PNG");
    // An ASSERT, because the size and pixel checks mean nothing for a picture that could not be
    // read.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), std::stoi(size[1]));
    EXPECT_EQ(picture.height(), std::stoi(size[2]));
    std::set<QRgb> colours;
    // Every third pixel in both directions is enough to tell a drawn window from a blank one,
    // which would give a single colour. More than two colours are required.
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 2u);
    // With no window open the IDE's main window is drawn.
    EXPECT_FALSE(QImage(QString::fromStdString(main), "PNG").isNull());
}

// The test library's modeless window stays open from one command to the next and is closed
// by the library's termination at the end.
TEST_F(ScriptTest, AModelessWindowIsPlayedOnUntilTheLibraryEnds) {
    const std::string script = work.File("window.script");
    // The first key brings up a colour dialog, answered once with a colour and once with cancel.
    // The window is then picked by its caption in lower case, so case does not matter there. On
    // Items select switches an item on or off: One on, Three on, One off, which leaves Three
    // selected while One is still shown as the list's text. The wait of 500 ms gives the 20 ms
    // timer ample time to fire before its label is read.
    WriteFile(script, "menu \"Test &Window A...\"\n"
                      "key \"x\"\ncolour #FF0000\n"
                      "key \"x\"\ncolour cancel\n"
                      "show\n"
                      "window \"test window a\"\n"
                      "key NameEdit \"Hi{Tab}\"\nshow NameEdit\n"
                      "select Items One\nselect Items Three\nselect Items One\nshow Items\n"
                      "dblclick Items Two\ndblclick Outline Twig\nshow Outline\n"
                      "click StartButton\nwait 500\nshow TickLabel\nshow Timer1\n");
    const std::string log = work.File("experts.log");
    // RunIde is called directly because RunScriptFile has no way to pass the environment variable
    // that names the log.
    const IdeRun run =
        RunIde({"--script", script, project}, windows, {{"ORIEL_TEST_EXPERT_LOG", log}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // "#FF0000" comes back as ff because a Windows colour value holds red in its lowest byte. Tree
    // items are indented by two spaces a level, and Twig appears in the second listing alone, once
    // the double click has opened Branch. Nothing closes the window, yet the exit code is 0: the
    // rule about dialogs left open does not apply to modeless windows.
    EXPECT_EQ(WithoutGeometry(run.out), "message: colour ff\n"
                                        "message: [warning] the colour stays\n"
                                        "show: ToolWindow form \"Test Window A\" at X,Y size W,H\n"
                                        "show: NameEdit edit \"\"\n"
                                        "show: Items list \"\"\n"
                                        "show: Items[0] \"One\"\n"
                                        "show: Items[1] \"Two\"\n"
                                        "show: Items[2] \"Three\"\n"
                                        "show: Outline tree \"\"\n"
                                        "show: Outline[0] \"Root\"\n"
                                        "show: Outline[1]   \"Leaf\"\n"
                                        "show: Outline[2]   \"Branch\"\n"
                                        "show: Outline[3] \"Other\"\n"
                                        "show: StartButton button \"&Start\"\n"
                                        "show: TickLabel label \"waiting\"\n"
                                        "show: Timer1 timer \"\" interval 20 disabled\n"
                                        "show: NameEdit edit \"Hi\"\n"
                                        "show: Items list \"One\" focused\n"
                                        "show: Items[0] \"One\"\n"
                                        "show: Items[1] \"Two\"\n"
                                        "show: Items[2] \"Three\" selected\n"
                                        "message: opened Two\n"
                                        "message: opened Twig\n"
                                        "show: Outline tree \"Twig\" focused\n"
                                        "show: Outline[0] \"Root\"\n"
                                        "show: Outline[1]   \"Leaf\"\n"
                                        "show: Outline[2]   \"Branch\"\n"
                                        "show: Outline[3]     \"Twig\" selected\n"
                                        "show: Outline[4] \"Other\"\n"
                                        "show: TickLabel label \"ticked\"\n"
                                        "show: Timer1 timer \"\" interval 20 disabled\n");
    const std::string ended = ReadFile(log);
    // Taken from "terminate" to the end of the log, so the order is fixed and nothing may follow.
    // If the word is absent, substr throws and the test fails.
    EXPECT_EQ(ended.substr(ended.find("terminate")), "terminate A\nclose window A\n");

    const std::string window = "menu \"Test &Window A...\"\n";
    // Here all the rows stop. A window must be named by its full caption, so "Test Window" does
    // not find "Test Window A". Without a window command show looks through the open windows;
    // after one it looks in the chosen window, which gives the two different texts for Nope. An
    // unanswered colour dialog is reported at the key command that raised it.
    ExpectRuns(
        [this](const std::string& text) { return RunScript(text); },
        {
            {window + "dblclick Items Four\n", 2, "", "script: 2: Items has no item \"Four\"\n"},
            {window + "key \"x\"\n", 2, "",
             "script: 2: the colour dialog needs a colour command\n"},
            {window + "window \"Test Window\"\n", 2, "",
             "script: 2: no open window has the caption \"Test Window\"\n"},
            {window + "show Nope\n", 2, "", "script: 2: no open window has a control Nope\n"},
            {window + "window \"Test Window A\"\nshow Nope\n", 2, "",
             "script: 3: the window ToolWindow has no control Nope\n"},
            // A modal dialog goes before the open window.
            {window + "menu \"Test &Controls A...\"\nset NameEdit x\nwindow \"Test Window A\"\n", 2,
             "", "script: 4: the dialog ControlsForm is shown\n"},
        });
}

} // namespace
} // namespace oriel::ide::test
