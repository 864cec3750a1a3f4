// End to end: the IDE stand-in loads the built expert library named in its DELPHI.INI and a
// script plays the user on the DLL source expert's Help menu item and gallery entry.
#include "dll_source_test_support.h"

#include "support/ide_script.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

namespace oriel::dll_source_test {
namespace {

using test::ProgramRun;
using test::TempDirectory;

class DLLSourceIdeTest : public test::IdeScriptTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(IdeScriptTest::SetUp());
        ASSERT_FALSE(work_.Path().empty());
    }

    // Runs `ide --script` in the work directory, which the expert writes into unless a
    // project is opened.
    ProgramRun RunScript(const std::string& script, const std::string& project = {}) {
        if (project.empty())
            return RunIdeScript(script, work_.Path());
        return RunIdeScript(script, work_.Path(), {project});
    }

    std::string Written(const std::string& name) const { return ReadWholeFile(work_.File(name)); }

    TempDirectory work_;
};

const char* const OpenedMyDLL = "host: ShutProject\nhost: LoadProjectFrom MyDLL.PAS\n";

// The script ends with exit code 0 only when no message box was left unanswered, so the IDE
// opened the new file as its project without complaint.
TEST_F(DLLSourceIdeTest, TheHelpMenuItemWritesTheFileAndOpensItAsTheProject) {
    const ProgramRun run = RunScript("menu \"&DLL Source Expert...\"\nclick Ok\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(OpenedMyDLL), std::string::npos) << run.out;
    EXPECT_EQ(Written("MyDLL.PAS"), ExpectedFile(CaseNamed("initial")));
}

TEST_F(DLLSourceIdeTest, TheGalleryEntryWritesTheChosenSourceAndOpensIt) {
    const ProgramRun run = RunScript("new project \"DLL Source Expert\"\n"
                                     "set DLLName a:x\n"
                                     "tick ResourceCheckBox on\n"
                                     "tick BPWCompatibleCheckBox off\n"
                                     "click Ok\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("host: ShutProject\nhost: LoadProjectFrom x.PAS\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(Written("x.PAS"), ExpectedFile(CaseNamed("drive_prefix")));
}

// The IDE makes the project's directory current, so the new file lies beside the project, not
// where the IDE was started, and opening it there keeps that directory current.
TEST_F(DLLSourceIdeTest, WithAProjectOpenTheFileIsWrittenBesideTheProject) {
    std::filesystem::copy(ORIEL_FIXTURES "/../../examples/demo", work_.Path() / "demo");
    const ProgramRun run = RunScript("menu \"&DLL Source Expert...\"\n"
                                     "set DLLName Zipper\n"
                                     "click Ok\n"
                                     "menu \"&DLL Source Expert...\"\n"
                                     "set DLLName Second\n"
                                     "click Ok\n",
                                     work_.File("demo/DEMO.DPR"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("host: LoadProjectFrom Zipper.PAS\n"), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::exists(work_.File("demo/Zipper.PAS")));
    EXPECT_TRUE(std::filesystem::exists(work_.File("demo/Second.PAS")));
    EXPECT_FALSE(std::filesystem::exists(work_.File("Zipper.PAS")));
    EXPECT_FALSE(std::filesystem::exists(work_.File("Second.PAS")));
}

// With the new project open, the second run asks before overwriting; No keeps the dialog
// open and the file as it was, and Cancel then ends the run.
TEST_F(DLLSourceIdeTest, TheOverwriteQuestionAnsweredNoKeepsTheDialogOpen) {
    const ProgramRun run = RunScript("menu \"&DLL Source Expert...\"\n"
                                     "click Ok\n"
                                     "new project \"DLL Source Expert\"\n"
                                     "tick ExitProcCheckBox off\n"
                                     "click Ok\n"
                                     "answer No\n"
                                     "click Cancel\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string question = "message: [confirmation] File MyDLL.PAS exists. Overwrite?\n";
    const std::size_t opened = run.out.find(OpenedMyDLL);
    ASSERT_NE(opened, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(opened), OpenedMyDLL + question);
    EXPECT_EQ(Written("MyDLL.PAS"), ExpectedFile(CaseNamed("initial")));
}

} // namespace
} // namespace oriel::dll_source_test
