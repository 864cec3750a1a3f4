// End to end: the IDE stand-in loads the built expert library named in its DELPHI.INI and a
// script plays the user on the locale settings viewer's Help menu item.
#include "platform/dos_file.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

namespace oriel::test {
namespace {

class SysInfoIdeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(windows_.Path().empty());
        ReplaceFileAtomically(windows_.File("DELPHI.INI"),
                              "[Experts]\r\nOriel=" ORIEL_BIN "/ORIEL.DLL\r\n\r\n"
                              "[Oriel]\r\nSplash=no\r\n");
    }

    ProgramRun RunScript(const std::string& script) {
        const std::string scriptFile = windows_.File("test.script");
        ReplaceFileAtomically(scriptFile, script);
        return RunProgram(ORIEL_BIN "/ide", {"--script", scriptFile}, windows_.Path(),
                          {{"WINDIR", windows_.Path()},
                           {"LC_ALL", "C"},
                           {"QT_QPA_PLATFORM", "offscreen"},
                           {"XDG_RUNTIME_DIR", windows_.Path()}});
    }

    TempDirectory windows_;
};

// Each tab can be selected on the open window; a second pick of the menu item opens no second
// window, so "close" finds exactly one; the IDE frees it when it ends.
TEST_F(SysInfoIdeTest, TheMenuItemOpensOneWindowWithThreePages) {
    const ProgramRun run = RunScript("menu \"&SysUtils Info Expert...\"\n"
                                     "select TabbedNotebook1 Currency\n"
                                     "select TabbedNotebook1 Date\n"
                                     "menu \"&SysUtils Info Expert...\"\n"
                                     "select TabbedNotebook1 Time\n"
                                     "close\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
}

// Closed, the window is hidden; the menu item shows it again.
TEST_F(SysInfoIdeTest, AClosedWindowComesBackOnTheNextPick) {
    ProgramRun run = RunScript("menu \"&SysUtils Info Expert...\"\n"
                               "close\n"
                               "select TabbedNotebook1 Date\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "script: 3: no dialog is shown\n");

    run = RunScript("menu \"&SysUtils Info Expert...\"\n"
                    "close\n"
                    "menu \"&SysUtils Info Expert...\"\n"
                    "select TabbedNotebook1 Date\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

} // namespace
} // namespace oriel::test
