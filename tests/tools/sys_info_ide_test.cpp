// End to end: the IDE stand-in loads the built expert library named in its DELPHI.INI and a
// script plays the user on the SysInfo window's Help menu item.
#include "platform/dos_file.h"
#include "support/ide_script.h"
#include "support/run_program.h"
#include "support/show_lines.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

namespace oriel::test {
namespace {

class SysInfoIdeTest : public IdeScriptTest {
protected:
    ProgramRun RunScript(const std::string& script) {
        return RunIdeScript(script, windows_.Path(), {}, {{"LC_ALL", "C"}});
    }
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

// Under the C locale with no WIN.INI the settings are the runtime's defaults. The window opens
// on the Time page; the labels break their lines with a lone CR, and each tab can be selected.
TEST_F(SysInfoIdeTest, TheWindowShowsTheThreePagesOfSettings) {
    const ProgramRun run = RunScript("menu \"&SysUtils Info Expert...\"\n"
                                     "window \"SysUtils Info Expert\"\n"
                                     "show\n"
                                     "select TabbedNotebook1 Currency\n"
                                     "show TabbedNotebook1\n"
                                     "show Label1\n"
                                     "select TabbedNotebook1 Date\n"
                                     "show TabbedNotebook1\n"
                                     "select TabbedNotebook1 Time\n"
                                     "show TabbedNotebook1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string currency = "\"CurrencyString = $\\rCurrencyFormat = 0\\r NegCurrFormat = "
                                 "0\\r\\rThousandSeparator = ,\\r DecimalSeparator = .\\r "
                                 "CurrencyDecimals = 2\"";
    const std::string date =
        "\"DateSeparator = /\\rShortDateFormat = m/d/yy\\rLongDateFormat = dddd, mmmm d, "
        "yyyy\\r\\rShortMonthNames = (Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, "
        "Dec)\\rLongMonthNames = (...)\\rShortDayNames = (Sun,Mon,Tue,Wed,Thu,Fri,Sat) "
        "\\rLongDayNames = (...)\"";
    const std::string time = "\"TimeSeparator = :\\rTimeAMString = AM\\rTimePMString = "
                             "PM\\rShortTimeFormat = h:mm AMPM\\rLongTimeFormat = h:mm:ss "
                             "AMPM\\r\\rDateSeparator = /\\rShortDateFormat = "
                             "m/d/yy\\rLongDateFormat = dddd, mmmm d, yyyy\"";
    // The tab set with its three tabs, the one shown selected.
    const auto tabs = [](int shown) {
        const char* const names[] = {"Currency", "Date", "Time"};
        std::vector<std::string> lines{std::string("show: TabbedNotebook1 tabs \"") + names[shown] +
                                       "\""};
        for (int i = 0; i < 3; ++i)
            lines.push_back("show: TabbedNotebook1[" + std::to_string(i) + "] \"" + names[i] +
                            "\"" + (i == shown ? " selected" : ""));
        return lines;
    };
    std::vector<std::string> expected{
        "show: SysInfoForm form \"SysUtils Info Expert\" at X,Y size W,H"};
    for (const std::vector<std::string>& lines :
         {tabs(2),
          {"show: Label2 label " + date + " hidden", "show: Label1 label " + currency + " hidden",
           "show: Label3 label " + time},
          tabs(0),
          {"show: Label1 label " + currency},
          tabs(1),
          tabs(2)})
        expected.insert(expected.end(), lines.begin(), lines.end());
    EXPECT_EQ(ShowLines(run.out), expected) << run.out;
}

} // namespace
} // namespace oriel::test
