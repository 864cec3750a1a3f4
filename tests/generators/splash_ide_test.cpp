// End to end: the IDE stand-in with the built expert library on a copy of the sample project;
// a script picks the splash form expert, chooses a picture in its dialog and presses OK.
#include "splash_test_support.h"

#include "support/ide_script.h"
#include "support/run_program.h"
#include "support/show_lines.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace oriel::splash_test {
namespace {

using test::ProgramRun;
using test::TempDirectory;

namespace fs = std::filesystem;

std::vector<std::string> HostLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("host: "))
            lines.push_back(line);
    return lines;
}

// The sample project in demo beside a folder pics with LOGO.BMP; the work directory is drive
// W:, so the dialog's tree starts at w: with demo and pics.
class SplashIdeTest : public test::IdeScriptTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(IdeScriptTest::SetUp());
        ASSERT_FALSE(work_.Path().empty());
        test::CopySampleProject(work_.Path() / "demo");
        MakeDirectories(work_.Path(), {"pics"});
        ReplaceFileAtomically(work_.File("pics/LOGO.BMP"), BitmapFile(100, 50));
    }

    // Runs `ide --script` on the project, in its directory.
    ProgramRun RunScript(const std::string& script) {
        return RunIdeScript(script, work_.File("demo"), {project_},
                            {{"ORIEL_DRIVES", "W=" + work_.Path().string()}});
    }

    TempDirectory work_;
    const std::string project_ = work_.File("demo/DEMO.DPR");
};

TEST_F(SplashIdeTest, TheMenuItemAddsTheSplashFormToTheSampleProject) {
    const ProgramRun run = RunScript("menu \"&Splash Form Expert...\"\n"
                                     "select DirectoryOutline \"pics\"\n"
                                     "select FileListBox \"LOGO.BMP\"\n"
                                     "click OkBitBtn\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("error: "), std::string::npos) << run.out;
    // The menu asks the items above the splash item for their captions first (the project
    // information item asks for ProjectPath); the expert's own calls come last.
    std::vector<std::string> calls = HostLines(run.out);
    calls.erase(calls.begin(), calls.end() - std::min<std::ptrdiff_t>(8, std::ssize(calls)));
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "host: ProjectPath",
                         "host: StoreProject",
                         "host: ProjectPath",
                         "host: AddNewModule W:\\demo\\SPLASHFM.PAS source form 7",
                         "host: StoreProject",
                         "host: ProjectPath",
                         "host: ProjectPath",
                         "host: RereadFile " + project_,
                     }))
        << run.out;

    EXPECT_TRUE(fs::exists(work_.File("demo/SPLASHFM.PAS")));
    EXPECT_TRUE(fs::exists(work_.File("demo/SPLASHFM.DFM")));
    const std::string edited = ReadWholeFile(project_);
    EXPECT_NE(edited.find("  SplashFm in 'SPLASHFM.PAS' {Splash}"), std::string::npos) << edited;
    EXPECT_EQ(edited.find("Application.CreateForm(TSplash, Splash);"), std::string::npos) << edited;
    EXPECT_NE(edited.find("  Application.CreateForm(TMainForm, MainForm);\r\n"), std::string::npos)
        << edited;
}

// The outline lists the work directory's drive with its directories; a picture chosen fills
// the preview and enables OK; a double click on it shows the splash form as the program will,
// w + 7 by h + 7 for the 100 by 50 picture, and Esc closes it.
TEST_F(SplashIdeTest, TheOutlineAndThePreviewShowTheChosenPicture) {
    const ProgramRun run = RunScript("menu \"&Splash Form Expert...\"\n"
                                     "show DirectoryOutline\n"
                                     "show FileListBox\n"
                                     "select DirectoryOutline \"pics\"\n"
                                     "select FileListBox \"LOGO.BMP\"\n"
                                     "show DirectoryOutline\n"
                                     "show Path\n"
                                     "show FileListBox\n"
                                     "show ImageOriel\n"
                                     "show OkBitBtn\n"
                                     "dblclick ImageOriel\n"
                                     "show\n"
                                     "key \"{Esc}\"\n"
                                     "show OkBitBtn\n"
                                     "click CancelBitBtn\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(test::ShowLines(run.out), (std::vector<std::string>{
                                            "show: DirectoryOutline tree \"demo\" focused",
                                            "show: DirectoryOutline[0] \"w:\"",
                                            "show: DirectoryOutline[1]   \"demo\" selected",
                                            "show: DirectoryOutline[2]   \"pics\"",
                                            "show: FileListBox list \"\"",
                                            "show: DirectoryOutline tree \"pics\"",
                                            "show: DirectoryOutline[0] \"w:\"",
                                            "show: DirectoryOutline[1]   \"demo\"",
                                            "show: DirectoryOutline[2]   \"pics\" selected",
                                            "show: Path label \"w:\\pics\"",
                                            "show: FileListBox list \"LOGO.BMP\" focused",
                                            "show: FileListBox[0] \"LOGO.BMP\" selected",
                                            "show: ImageOriel image \"\" size 100,50",
                                            "show: OkBitBtn button \"&OK\"",
                                            "show: Splash form \"\" at X,Y size W,H",
                                            "show: Panel1 panel \"\"",
                                            "show: Image1 image \"\" size 100,50",
                                            "show: OkBitBtn button \"&OK\"",
                                        }))
        << run.out;
    EXPECT_EQ(run.out.find("AddNewModule"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(work_.File("demo/SPLASHFM.PAS")));
}

} // namespace
} // namespace oriel::splash_test
