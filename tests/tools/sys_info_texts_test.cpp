// The SysInfo window's three page texts.
#include "platform/dos_file.h"
#include "platform/ini_file.h"
#include "platform/locale_settings.h"
#include "support/temp_directory.h"
#include "tools/sys_info_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace oriel {
namespace {

using test::TempDirectory;

// Writes the given lines under an [intl] header into a WIN.INI in a directory of its own and reads
// them back as settings. The lines in intl must each bring their own CR LF, since only the
// header's is added here. The default IntlProfile stands in for one made from the user's locale,
// so the page texts don't change with the machine's LC_ALL. The file is read before the return
// ends the directory's lifetime.
TFormatSettings SettingsOf(const std::string& intl) {
    const TempDirectory windows;
    const std::string file = windows.File("WIN.INI");
    ReplaceFileAtomically(file, "[intl]\r\n" + intl);
    return ReadFormatSettings(TIniFile(file), IntlProfile());
}

// With iTime=1 and iTLZero=1 the time formats come out as hh:mm and hh:mm:ss with no AMPM, yet
// s1159 and s2359 still reach the page. The section names no months or days, so those stay
// English.
const char* const GermanIntl = "sCurrency=DM\r\niCurrency=3\r\niNegCurr=8\r\nsThousand=.\r\n"
                               "sDecimal=,\r\niCurrDigits=2\r\nsDate=.\r\nsShortDate=dd.MM.yyyy\r\n"
                               "sLongDate=dddd, d. MMMM yyyy\r\nsTime=:\r\ns1159=vorm.\r\n"
                               "s2359=nachm.\r\niTime=1\r\niTLZero=1\r\n";

TEST(SysInfoTexts, ThePagesOfAGermanIntlSection) {
    const TFormatSettings settings = SettingsOf(GermanIntl);
    EXPECT_EQ(CurrencyPageText(settings).Str(),
              "CurrencyString = DM\rCurrencyFormat = 3\r NegCurrFormat = 8\r\r"
              "ThousandSeparator = .\r DecimalSeparator = ,\r CurrencyDecimals = 2");
    EXPECT_EQ(DatePageText(settings).Str(),
              "DateSeparator = .\rShortDateFormat = dd.MM.yyyy\r"
              "LongDateFormat = dddd, d. MMMM yyyy\r\r"
              "ShortMonthNames = (Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec)\r"
              "LongMonthNames = (...)\rShortDayNames = (Sun,Mon,Tue,Wed,Thu,Fri,Sat) \r"
              "LongDayNames = (...)");
    EXPECT_EQ(TimePageText(settings).Str(),
              "TimeSeparator = :\rTimeAMString = vorm.\rTimePMString = nachm.\r"
              "ShortTimeFormat = hh:mm\rLongTimeFormat = hh:mm:ss\r\r"
              "DateSeparator = .\rShortDateFormat = dd.MM.yyyy\r"
              "LongDateFormat = dddd, d. MMMM yyyy");
}

// Only the section header is written, so each value shown comes from the default IntlProfile.
TEST(SysInfoTexts, TheUnitedStatesDefaults) {
    const TFormatSettings settings = SettingsOf("");
    EXPECT_EQ(CurrencyPageText(settings).Str(),
              "CurrencyString = $\rCurrencyFormat = 0\r NegCurrFormat = 0\r\r"
              "ThousandSeparator = ,\r DecimalSeparator = .\r CurrencyDecimals = 2");
    EXPECT_EQ(TimePageText(settings).Str(),
              "TimeSeparator = :\rTimeAMString = AM\rTimePMString = PM\r"
              "ShortTimeFormat = h:mm AMPM\rLongTimeFormat = h:mm:ss AMPM\r\r"
              "DateSeparator = /\rShortDateFormat = m/d/yy\rLongDateFormat = dddd, mmmm d, yyyy");
}

// The Date page as the five steps give it without a limit.
std::string UncutDatePage(const std::string& shortDate, const std::string& longDate) {
    // Must match DatePageText character for character, including the blank before the CR that
    // follows the day names, or the cut points in the cases below shift.
    return "DateSeparator = /\rShortDateFormat = " + shortDate + "\rLongDateFormat = " + longDate +
           "\r\rShortMonthNames = (Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec)"
           "\rLongMonthNames = (...)\rShortDayNames = (Sun,Mon,Tue,Wed,Thu,Fri,Sat) \r"
           "LongDayNames = (...)";
}

// The formats a WIN.INI can hold reach only the last step; longer ones set by the program
// reach every step. The cut text ends where the limit falls, at the step named.
TEST(SysInfoTexts, TheDatePageEndsAtTheLimitWhereverItFalls) {
    struct Case {
        // With m/d/yy the page has 60 characters before the long format and 171 after it, so 60 +
        // 24 + 171 is exactly 255. Each further character drops one from the end: 31 is 7 over and
        // leaves "LongDayNames " of the last line.
        int longDateLength;
        const char* endsWith;
    } cases[] = {
        {24, "Sat) \rLongDayNames = (...)"}, // exactly 255: nothing is cut
        {25, "Sat) \rLongDayNames = (..."},  // step 5
        {31, "Sat) \rLongDayNames "},        // the longest WIN.INI allows
        {47, "ShortDayNames = (Sun,Mon,Tue,Wed,Thu,Fri,Sat"},
        {48, "ShortDayNames = (Sun,Mon,Tue,Wed,Thu,Fri,Sa"}, // step 4
        {74, "Dec)\rLongMonthNames = (...)\rShortDayNames = ("},
        {75, "Dec)\rLongMonthNames = (...)\rShortDayNames = "}, // step 3
        {116, "(Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec"},
        {117, "(Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, De"}, // step 2
        {174, "yy\r\rShortMonthNames = ("},
        {175, "yy\r\rShortMonthNames = "}, // step 1
        {240, "yyyyyyyy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longDateLength);
        TFormatSettings settings;
        std::string longDate(c.longDateLength, 'y');
        if (c.longDateLength <= 31)
            settings = SettingsOf("sLongDate=" + longDate + "\r\n");
        // Set directly for each case; those above 31 otherwise keep the default settings, whose
        // separator and short format have to be / and m/d/yy for the expected text to hold.
        settings.LongDateFormat = longDate;
        // ShortString cuts the format itself at 255.
        longDate = settings.LongDateFormat.Str();
        const std::string text = DatePageText(settings).Str();
        // At 240 the limit falls inside the format itself: 60 characters come before it, so 195 of
        // its letters remain and nothing after them.
        EXPECT_EQ(text, UncutDatePage("m/d/yy", longDate).substr(0, 255));
        EXPECT_TRUE(text.ends_with(c.endsWith)) << text;
    }
}

TEST(SysInfoTexts, LongFormatsCutTheTimePageAt255) {
    TFormatSettings settings;
    settings.ShortDateFormat = std::string(80, 'd');
    // The default settings put 149 characters before the short format. Adding its 80 and the 18 of
    // the next label gives 247, which leaves room for 8 of these 100 letters.
    settings.LongDateFormat = std::string(100, 'y');
    const std::string text = TimePageText(settings).Str();
    ASSERT_EQ(text.size(), 255u);
    EXPECT_TRUE(text.ends_with("dd\rLongDateFormat = yyyyyyyy")) << text;
}

} // namespace
} // namespace oriel
