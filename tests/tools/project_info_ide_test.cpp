// End to end: the IDE stand-in loads the built expert library, opens the sample project, and
// a script brings up the project information window and presses its buttons.
#include "platform/dos_file.h"
#include "support/ide_script.h"
#include "support/run_program.h"
#include "support/show_lines.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace oriel {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;
using test::TempDirectory;

// Gives a test its own copy of the sample project, with the header the converter reads beside it,
// so that a script may add units to the project and leave the fixtures as they were.
class ProjectInfoIdeTest : public test::IdeScriptTest {
protected:
    // The base class sets up first. An ASSERT that fails in a called function returns from that
    // function only, so ASSERT_NO_FATAL_FAILURE is what ends this setup too.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(IdeScriptTest::SetUp());
        // With no directory to work in, the setup ends here, before anything is copied.
        ASSERT_FALSE(work_.Path().empty());
        test::CopySampleProject(work_.Path());
        // Two of the scripts name this file as plain "mylib.h", so it has to lie in the project's
        // directory under that name.
        fs::copy(ORIEL_FIXTURES "/header_converter/mylib.h", work_.File("mylib.h"));
    }

    // Runs the script in the test's directory with its copy of DEMO.DPR as the project to open.
    // The status, output and error text come back unchecked; the test judges them.
    ProgramRun RunScript(const std::string& script) {
        return RunIdeScript(script, work_.Path(), {work_.File("DEMO.DPR")});
    }

    // The host prints full paths, so the expected lines are put together with File() of this
    // directory.
    TempDirectory work_;
};

// The refresh asks for every entry and, when the first unit needs them, for each form once.
const char* const DemoListing = "host: FormTotal\n"
                                "host: UnitTotal\n"
                                "host: ProjectPath\n"
                                "host: UnitPath 0\n"
                                "host: UnitPath 1\n"
                                "host: FormPath 0\n"
                                "host: UnitPath 2\n";

// The project has entries 0 to 2. Expand starts at entry 2 and so loads GREETING.PAS but not
// MAIN.PAS, while Reduce starts at entry 1 and shuts both files.
TEST_F(ProjectInfoIdeTest, ExpandOpensTheUnitsAfterTheMainFormsOne) {
    const ProgramRun run = RunScript("menu \"&Project Info about DEMO.DPR...\"\n"
                                     "click ExpandBtn\n"
                                     "click ReduceBtn\n"
                                     "click OK\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string listed = DemoListing;
    // Equal positions mean that the listing starts at the very first FormTotal; one that followed
    // an earlier, different round of calls would fail.
    ASSERT_EQ(run.out.find(listed), run.out.find("host: FormTotal")) << run.out;
    // UnitTotal comes again after each file, since the total is asked anew before the next entry.
    // Expand handles entry 2, asks, and stops because 3 is no longer below the total.
    const std::string buttons = "host: StoreProject\nhost: UnitTotal\nhost: UnitPath 2\n"
                                "host: LoadFileInEditor " +
                                work_.File("GREETING.PAS") + "\nhost: UnitTotal\n" +
                                "host: StoreProject\nhost: UnitTotal\nhost: UnitPath 1\n"
                                "host: ShutFile " +
                                work_.File("MAIN.PAS") +
                                "\nhost: UnitTotal\nhost: UnitPath 2\n"
                                "host: ShutFile " +
                                work_.File("GREETING.PAS") + "\nhost: UnitTotal\n";
    // The first StoreProject marks the first button's work, as the listing makes no such call.
    const std::size_t pressed = run.out.find("host: StoreProject");
    ASSERT_NE(pressed, std::string::npos) << run.out;
    // The comparison runs to the end of the output, so a host call made by OK, or one too many by
    // Reduce, fails the test.
    EXPECT_EQ(run.out.substr(pressed), buttons);
}

// A unit added by another expert (the header converter's form gallery entry adds its import
// unit to the project) is in the list the next time the window comes up.
TEST_F(ProjectInfoIdeTest, TheNextRunListsAUnitAddedMeanwhile) {
    // The first window is not closed by the script before the converter runs. The second menu
    // command must still lead to a fresh listing.
    const ProgramRun run = RunScript("menu \"&Project Info about DEMO.DPR...\"\n"
                                     "new form \"Tessel Expert\"\n"
                                     "set Header mylib.h\n"
                                     "click ConvertBtn\n"
                                     "menu \"&Project Info about DEMO.DPR...\"\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // Where the converter added its unit. The search below starts here, so the listing made before
    // the conversion cannot satisfy it.
    const std::size_t added = run.out.find("host: AddNewModule MYLIB.PAS source 131\n");
    ASSERT_NE(added, std::string::npos) << run.out;
    // The new unit is entry 3, after the old entries 0 to 2. It causes no further FormPath call,
    // because the project's one form was already read for MAIN.PAS in the same listing.
    const std::string relisted = std::string(DemoListing) + "host: UnitPath 3\n";
    EXPECT_NE(run.out.find(relisted, added), std::string::npos) << run.out;
}

// The window as the user sees it, Expand's calls, and the list shown again with the unit the
// header converter added once the window is brought up again.
TEST_F(ProjectInfoIdeTest, TheWindowListsTheProjectAndLaterAUnitAddedMeanwhile) {
    // The first show prints the whole window, the second the grid alone. Expand is pressed between
    // them, before the converter adds its unit.
    const ProgramRun run = RunScript("menu \"&Project Info about DEMO.DPR...\"\n"
                                     "window \"Project Information Expert\"\n"
                                     "show\n"
                                     "click ExpandBtn\n"
                                     "new form \"Tessel Expert\"\n"
                                     "set Header mylib.h\n"
                                     "click ConvertBtn\n"
                                     "menu \"&Project Info about DEMO.DPR...\"\n"
                                     "window \"Project Information Expert\"\n"
                                     "show StringGrid1\n"
                                     "click OK\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The headings are row 0, as the window numbers its rows; the entries follow from row 1.
    const auto headings = [](int units) {
        // The brackets hold the column first and then the row. The unit count includes the project
        // source, so DEMO.DPR, MAIN.PAS and GREETING.PAS make 3.
        return std::vector<std::string>{"show: StringGrid1[0,0] \"units: " + std::to_string(units) +
                                            "\"",
                                        "show: StringGrid1[1,0] \"forms: 1\""};
    };
    // Empty cells are not printed: GREETING.PAS has no form, so there is no line for [1,3]. The
    // project source has "-" there and does get its line.
    const std::vector<std::string> demo{
        "show: StringGrid1[0,1] \"DEMO.DPR\"",     "show: StringGrid1[1,1] \"-\"",
        "show: StringGrid1[0,2] \"MAIN.PAS\"",     "show: StringGrid1[1,2] \"MAIN.DFM\"",
        "show: StringGrid1[0,3] \"GREETING.PAS\"",
    };
    // Letters stand in for the window's place and size, so the expectation does not depend on
    // them.
    std::vector<std::string> expected{
        "show: InformationForm form \"Project Information Expert\" at X,Y size W,H",
        "show: StringGrid1 grid \"\" focused",
    };
    // The grid's cells come right after the grid's own line and before the next control, headings
    // first.
    for (const std::vector<std::string>& lines : {headings(3), demo})
        expected.insert(expected.end(), lines.begin(), lines.end());
    // The last of these lines already belongs to the second show, in which the grid no longer has
    // the focus.
    expected.insert(expected.end(), {
                                        "show: OK button \"&Close\"",
                                        "show: CairnBtn button \"&Cairn\" disabled",
                                        "show: ExpandBtn button \"&Expand\"",
                                        "show: ReduceBtn button \"&Reduce\"",
                                        "show: Panel panel \"\"",
                                        "show: Label1 label \"DEMO.DPR\"",
                                        "show: Label2 label \"" + work_.File("DEMO.DPR") + "\"",
                                        "show: StringGrid1 grid \"\"",
                                    });
    // The old rows return unchanged; only the unit count in the heading goes from 3 to 4.
    for (const std::vector<std::string>& lines : {headings(4), demo})
        expected.insert(expected.end(), lines.begin(), lines.end());
    // Entry 3 lies in row 4, because row 0 holds the headings. It has no form, so no second cell
    // follows.
    expected.push_back("show: StringGrid1[0,4] \"MYLIB.PAS\"");
    EXPECT_EQ(test::ShowLines(run.out), expected) << run.out;

    const std::string expanded = "host: StoreProject\nhost: UnitTotal\nhost: UnitPath 2\n"
                                 "host: LoadFileInEditor " +
                                 work_.File("GREETING.PAS") + "\nhost: UnitTotal\n";
    // Label2 ends the first show, so the calls must come after it. Were that line absent, the
    // start would be npos and the search would fail as well.
    EXPECT_NE(run.out.find(expanded, run.out.find("show: Label2")), std::string::npos) << run.out;
    const std::size_t added = run.out.find("host: AddNewModule MYLIB.PAS source 131\n");
    ASSERT_NE(added, std::string::npos) << run.out;
    const std::string relisted = std::string(DemoListing) + "host: UnitPath 3\n";
    EXPECT_NE(run.out.find(relisted, added), std::string::npos) << run.out;
}

} // namespace
} // namespace oriel
