// scripts/run-ide as a new user runs it on this build: the build's lines go to stderr, so
// `scripts/run-ide --list` prints the list alone, and the Windows directory it sets up names the
// sample database and dBASE table, whose tables the table form wizard lists.
#include "support/run_program.h"
#include "support/temp_directory.h"

#include "platform/dos_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oriel::test {
namespace {

// Starts the run-ide script from the source tree against the finished build, with Qt's offscreen
// platform so that no display is needed, and judges it by exit status and printed text. Both tests
// go through RunIde: one asks for the command list, the other hands over a script file that works
// a wizard by control name and then searches the output for the rows it showed.
ProgramRun RunIde(const std::vector<std::string>& arguments) {
    return RunProgram(ORIEL_SOURCE "/scripts/run-ide", arguments, "",
                      {{"ORIEL_BUILD_DIR", ORIEL_BUILD}, {"QT_QPA_PLATFORM", "offscreen"}});
}

TEST(RunScript, ListPrintsOnlyTheListOnStdout) {
    const ProgramRun run = RunIde({"--list"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The text has to be at the very start of stdout, so a build line printed there ahead of the
    // list fails the test.
    EXPECT_TRUE(run.out.starts_with("Help menu:\n")) << run.out;
    // The newlines on both sides pin a whole line: the entry with its ampersand and dots, and
    // nothing before or after it.
    EXPECT_NE(run.out.find("\nOriel's C DLL &Header Converter (1.03)...\n"), std::string::npos)
        << run.out;
}

TEST(RunScript, TheTableFormWizardListsTheSampleTables) {
    TempDirectory work;
    // One session walks the wizard twice. After DEMOSHOP and PRODUCTS, Back3 and Back2 undo the
    // two Next clicks, so DEMODATA can be selected in the first list again.
    ReplaceFileAtomically(work.File("wizard.script"), "menu \"&Table Form Expert...\"\n"
                                                      "show DatabaseList\n"
                                                      "select DatabaseList DEMOSHOP\n"
                                                      "click BitBtnNext1\n"
                                                      "show TableList\n"
                                                      "select TableList PRODUCTS\n"
                                                      "click BitBtnNext2\n"
                                                      "show FieldList\n"
                                                      "click BitBtnBack3\n"
                                                      "click BitBtnBack2\n"
                                                      "select DatabaseList DEMODATA\n"
                                                      "click BitBtnNext1\n"
                                                      "show TableList\n"
                                                      "select TableList CUSTOMER.DBF\n"
                                                      "click BitBtnNext2\n"
                                                      "show FieldList\n"
                                                      "close\n");
    const ProgramRun run =
        RunIde({"--script", work.File("wizard.script"), ORIEL_BUILD "/demo/DEMO.DPR"});
    EXPECT_EQ(run.status, 0) << run.err;
    // List indexes count from 0 while the field labels count from 1, so FieldList[2] reads "3)
    // PRICE". The search ignores order; TableList[0] is expected with two texts, one from each
    // walk.
    for (const char* line : {
             "show: DatabaseList[0] \"DEMODATA\"\n",
             "show: DatabaseList[1] \"DEMOSHOP\"\n",
             "show: TableList[0] \"ORDERS\"\n",
             "show: TableList[1] \"PRODUCTS\"\n",
             "show: FieldList[2] \"3) PRICE [TBCDField]\"\n",
             "show: FieldList[6] \"7) PICTURE [TBlobField]\"\n",
             "show: TableList[0] \"CUSTOMER.DBF\"\n",
             "show: FieldList[0] \"1) CUSTNO [TIntegerField]\"\n",
             "show: FieldList[4] \"5) SINCE [TDateField]\"\n",
             "show: FieldList[5] \"6) ACTIVE [TBooleanField]\"\n",
             "show: FieldList[6] \"7) BALANCE [TFloatField]\"\n",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "in\n" << run.out;
}

} // namespace
} // namespace oriel::test
