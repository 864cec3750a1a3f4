// End to end: the IDE stand-in loads the built expert library named in its DELPHI.INI and a
// script plays the user on the component expert's Help menu item and gallery entry.
#include "component_test_support.h"

#include "support/ide_script.h"
#include "support/run_program.h"
#include "support/show_lines.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace oriel::component_test {
namespace {

using test::ProgramRun;
using test::TempDirectory;

class ComponentIdeTest : public test::IdeScriptTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(IdeScriptTest::SetUp());
        ASSERT_FALSE(work_.Path().empty());
    }

    // Runs `ide --script` in the work directory, which the expert writes into.
    ProgramRun RunScript(const std::string& script) { return RunIdeScript(script, work_.Path()); }

    std::string Written(const std::string& name) const { return ReadWholeFile(work_.File(name)); }

    TempDirectory work_;
};

// The script ends with exit code 0 only when every command applied and no message box was
// left unanswered, so the IDE opened the new unit as its project without complaint.
TEST_F(ComponentIdeTest, TheHelpMenuItemWritesTheUnitAndOpensItAsTheProject) {
    const ProgramRun run = RunScript("menu \"&Component Expert...\"\n"
                                     "set ClassName TOkButton\n"
                                     "set AncestorComboBox tbitbtn\n"
                                     "set PalettePage Samples\n"
                                     "set FileName okbutton.pas\n"
                                     "click OkBitBtn\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Showing the Help menu asks the project information item for its caption first.
    const std::string opened = "host: ShutProject\nhost: LoadProjectFrom OKBUTTON.PAS\n";
    ASSERT_GE(run.out.size(), opened.size()) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - opened.size()), opened) << run.out;
    EXPECT_EQ(run.out.find("host: ShutProject"), run.out.size() - opened.size()) << run.out;
    EXPECT_EQ(Written("OKBUTTON.PAS"), ExpectedFile(CaseNamed("lower_case_ancestor")));
}

// OK stays disabled until the three empty fields are filled, so clicking it before stops
// the script; picking the ancestor from the list fills the fourth.
TEST_F(ComponentIdeTest, TheGalleryEntryWantsAllFourFieldsFilled) {
    const ProgramRun refused = RunScript("new project \"Component Expert\"\n"
                                         "set ClassName TIrishButton\n"
                                         "set FileName irish.pas\n"
                                         "click OkBitBtn\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("OkBitBtn is disabled"), std::string::npos) << refused.err;

    const ProgramRun run = RunScript("new project \"Component Expert\"\n"
                                     "set ClassName TIrishButton\n"
                                     "select AncestorComboBox TButton\n"
                                     "set PalettePage \"O'Brien\"\n"
                                     "set FileName irish.pas\n"
                                     "click OkBitBtn\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "host: ShutProject\nhost: LoadProjectFrom IRISH.PAS\n");
    EXPECT_EQ(Written("IRISH.PAS"), ExpectedFile(CaseNamed("palette_apostrophe")));
}

// The dialog's controls in tab order, with the 110 ancestor names of the list left out.
std::vector<std::vector<std::string>> ShownDialogs(const std::string& out) {
    std::vector<std::vector<std::string>> dialogs = test::ShownWindows(out);
    for (std::vector<std::string>& lines : dialogs) {
        const auto items = std::ranges::remove_if(lines, [](const std::string& line) {
            return line.starts_with("show: AncestorComboBox[");
        });
        EXPECT_EQ(items.size(), 110u);
        lines.erase(items.begin(), items.end());
    }
    return dialogs;
}

// A lower-case first letter typed becomes upper case, the file name is shown in upper case, and
// OK is enabled once all four fields are filled.
TEST_F(ComponentIdeTest, TheDialogShowsItsFieldsBeforeAndAfterTyping) {
    const ProgramRun run = RunScript("menu \"&Component Expert...\"\n"
                                     "show\n"
                                     "key ClassName \"tOkButton\"\n"
                                     "set AncestorComboBox tbitbtn\n"
                                     "set PalettePage \"\"\n"
                                     "key PalettePage \"samples\"\n"
                                     "key FileName \"okbutton.pas\"\n"
                                     "show\n"
                                     "click CancelBitBtn\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> fixedControls{
        "show: CancelBitBtn button \"Cancel\"",
        "show: GroupBox group \"Component\"",
        "show: LabelClass label \"&Class Name:\"",
        "show: LabelAncestor label \"&Ancestor type:\"",
        "show: LabelPalette label \"&Palette Page:\"",
        "show: GroupBox1 group \"Unit\"",
        "show: Label1 label \"&File Name:\"",
        "show: SpeedButton1 button \"...\"",
        "show: ImageOriel image \"\" size 60,40",
    };
    std::vector<std::string> before{
        "show: ComponentForm form \"Component Expert\" at X,Y size W,H",
        "show: ClassName edit \"\" focused",
        "show: AncestorComboBox combo \"\"",
        "show: PalettePage edit \"Oriel\"",
        "show: FileName edit \"\"",
        "show: OkBitBtn button \"&OK\" disabled",
    };
    std::vector<std::string> after{
        "show: ComponentForm form \"Component Expert\" at X,Y size W,H",
        "show: ClassName edit \"TOkButton\"",
        "show: AncestorComboBox combo \"tbitbtn\"",
        "show: PalettePage edit \"Samples\"",
        "show: FileName edit \"OKBUTTON.PAS\" focused",
        "show: OkBitBtn button \"&OK\"",
    };
    before.insert(before.end(), fixedControls.begin(), fixedControls.end());
    after.insert(after.end(), fixedControls.begin(), fixedControls.end());
    EXPECT_EQ(ShownDialogs(run.out), (std::vector<std::vector<std::string>>{before, after}))
        << run.out;
    EXPECT_FALSE(std::filesystem::exists(work_.File("OKBUTTON.PAS")));
}

} // namespace
} // namespace oriel::component_test
