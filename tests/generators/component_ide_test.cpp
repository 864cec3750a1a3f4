// End to end: the IDE stand-in loads the built expert library named in its DELPHI.INI and a
// script plays the user on the component expert's Help menu item and gallery entry.
#include "component_test_support.h"

#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

namespace oriel::component_test {
namespace {

using test::ProgramRun;
using test::TempDirectory;

class ComponentIdeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(windows_.Path().empty());
        ASSERT_FALSE(work_.Path().empty());
        ReplaceFileAtomically(windows_.File("DELPHI.INI"),
                              "[Experts]\r\nOriel=" ORIEL_BIN "/ORIEL.DLL\r\n\r\n"
                              "[Oriel]\r\nSplash=no\r\n");
    }

    // Runs `ide --script` in the work directory, which the expert writes into.
    ProgramRun RunScript(const std::string& script) {
        const std::string scriptFile = windows_.File("test.script");
        ReplaceFileAtomically(scriptFile, script);
        return test::RunProgram(ORIEL_BIN "/ide", {"--script", scriptFile}, work_.Path(),
                                {{"WINDIR", windows_.Path()},
                                 {"QT_QPA_PLATFORM", "offscreen"},
                                 {"XDG_RUNTIME_DIR", windows_.Path()}});
    }

    std::string Written(const std::string& name) const { return ReadWholeFile(work_.File(name)); }

    TempDirectory windows_;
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

} // namespace
} // namespace oriel::component_test
