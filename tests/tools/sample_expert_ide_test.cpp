// The sample expert library built beside ORIEL.DLL: the IDE loads it from DELPHI.INI and lists
// its item, the dynamic expert loader loads it from a directory of one's own, and its item writes
// the project's list and has the IDE open it.
#include "platform/dos_file.h"
#include "support/ide_script.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <filesystem>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

const std::string SampleLibrary = ORIEL_BIN "/SAMPLE.DLL";

class SampleExpertIdeTest : public IdeScriptTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(IdeScriptTest::SetUp());
        ASSERT_FALSE(project_.Path().empty());
        CopySampleProject(project_.Path());
    }

    ProgramRun List(const std::vector<std::string>& project) const {
        std::vector<std::string> arguments = {"--list"};
        arguments.insert(arguments.end(), project.begin(), project.end());
        return RunProgram(ORIEL_BIN "/ide", arguments, project_.Path().string(),
                          {{"WINDIR", windows_.Path()},
                           {"QT_QPA_PLATFORM", "offscreen"},
                           {"XDG_RUNTIME_DIR", windows_.Path()}});
    }

    TempDirectory project_;
};

// Named in DELPHI.INI it is loaded with the collection; its item is enabled only while a project
// is open.
TEST_F(SampleExpertIdeTest, NamedInDelphiIniItsItemIsListed) {
    ReplaceFileAtomically(windows_.File("DELPHI.INI"),
                          "[Experts]\r\nOriel=" ORIEL_BIN "/ORIEL.DLL\r\nSample=" + SampleLibrary +
                              "\r\n\r\n[Oriel]\r\nSplash=no\r\n");
    const ProgramRun alone = List({});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.err, "");
    EXPECT_TRUE(alone.out.starts_with("Help menu:\n&Unit List (sample)... (disabled)\n-\n"))
        << alone.out;
    EXPECT_NE(alone.out.find("Oriel's C DLL &Header Converter (1.03)...\n"), std::string::npos);

    const ProgramRun withProject = List({project_.File("DEMO.DPR")});
    EXPECT_EQ(withProject.status, 0) << withProject.err;
    EXPECT_TRUE(withProject.out.starts_with("Help menu:\n&Unit List (sample)...\n-\n"))
        << withProject.out;
}

// Loaded through the dynamic expert loader, its item lists the project's units and forms in
// DEMO.LST beside the project and has the IDE open it in the editor.
TEST_F(SampleExpertIdeTest, TheLoaderLoadsItAndItsItemListsTheProject) {
    fs::create_directory(project_.File("EXPERTS"));
    fs::copy_file(SampleLibrary, project_.File("EXPERTS/SAMPLE.DLL"));
    const ProgramRun run = RunIdeScript("menu \"&Dynamic Expert Loader...\"\n"
                                        "dblclick DirectoryListBox1 EXPERTS\n"
                                        "select FileListBox1 SAMPLE.DLL\n"
                                        "click OkButton\n"
                                        "menu \"&Unit List (sample)...\"\n",
                                        project_.Path(), {project_.File("DEMO.DPR")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string list = project_.File("DEMO.LST");
    EXPECT_TRUE(run.out.ends_with("host: LoadFileInEditor " + list + "\n")) << run.out;
    EXPECT_EQ(ReadWholeFile(list), "Project " + project_.File("DEMO.DPR") +
                                       "\r\n"
                                       "Units: 2\r\n"
                                       "  " +
                                       project_.File("MAIN.PAS") +
                                       "\r\n"
                                       "  " +
                                       project_.File("GREETING.PAS") +
                                       "\r\n"
                                       "Forms: 1\r\n"
                                       "  " +
                                       project_.File("MAIN.DFM") + "\r\n");
}

} // namespace
} // namespace oriel::test
