// End to end: the IDE stand-in loads the built expert library named in its DELPHI.INI and a
// script plays the user on the dynamic expert loader's and the file-open expert's items.
#include "loader_test_support.h"

#include "platform/dos_file.h"
#include "support/ide_script.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <filesystem>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

class ExpertLoaderIdeTest : public IdeScriptTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(IdeScriptTest::SetUp());
        ASSERT_FALSE(project_.Path().empty());
        CopySampleProject(project_.Path());
    }

    // Runs `ide --script` on the sample project, in the Windows directory.
    ProgramRun RunScript(const std::string& script) {
        return RunIdeScript(
            script, windows_.Path(), {project_.File("DEMO.DPR")},
            {{"LC_ALL", "C"}, {"ORIEL_TEST_EXPERT_LOG", windows_.File("experts.log")}});
    }

    TempDirectory project_;
};

// The dialog opens on the current directory, the project's; a double click opens EXPERTS, Load
// loads the library there, and its expert is in the Help menu at once. At exit the IDE disposes of
// the expert, the collection's termination ends the library.
TEST_F(ExpertLoaderIdeTest, ALoadedLibrarysExpertIsInTheHelpMenuAtOnce) {
    fs::create_directory(project_.File("EXPERTS"));
    fs::copy_file(LoaderLibrary("LOADA"), project_.File("EXPERTS/LOADA.DLL"));
    const ProgramRun run = RunScript("menu \"&Dynamic Expert Loader...\"\n"
                                     "dblclick DirectoryListBox1 EXPERTS\n"
                                     "select FileListBox1 LOADA.DLL\n"
                                     "click OkButton\n"
                                     "menu \"Loaded Expert &A...\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Nothing refused; the expert's Run reports through the IDE.
    EXPECT_EQ(run.out.find("message:"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("error: Loaded expert A runs\n")) << run.out;
    EXPECT_EQ(
        LogLines(windows_.File("experts.log")),
        (std::vector<std::string>{"enter A", "run A", "dispose A", "terminate A", "unload A"}));
}

TEST_F(ExpertLoaderIdeTest, LoadIsDisabledUntilAFileIsSelected) {
    const ProgramRun run = RunScript("menu \"&Dynamic Expert Loader...\"\n"
                                     "click OkButton\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("script: 2: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("OkButton"), std::string::npos) << run.err;
}

// A missing file is refused by the dialog, which waits for the next; the chosen project is
// stored, shut and the file opened.
TEST_F(ExpertLoaderIdeTest, TheFileOpenExpertOpensTheChosenFileAsTheProject) {
    const std::string missing = project_.File("MISSING.DPR");
    const std::string chosen = project_.File("GREETING.PAS");
    const ProgramRun run = RunScript("menu \"&FileOpen Expert...\"\n"
                                     "file \"" +
                                     missing +
                                     "\"\n"
                                     "file \"" +
                                     chosen + "\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "message: [warning] " + missing +
                           "\\nFile not found.\\nPlease verify the correct file name was given.\n"
                           "host: StoreProject\n"
                           "host: ShutProject\n"
                           "host: LoadProjectFrom " +
                           chosen + "\n");
}

} // namespace
} // namespace oriel::test
