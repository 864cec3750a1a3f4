// The format settings the unit's banner is written with, and FormatDateTime.
#include "platform/ini_file.h"
#include "platform/locale_settings.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace oriel {
namespace {

// Checks how dates and times are written under given format settings, how those settings are read
// from a profile, and how the clock can be replaced. At fills a DateTime field by field and gives
// no weekday, so names such as "Wed" have to be worked out from the date. The clock is shared by
// the whole program, so the test that replaces it has to put it back.
DateTime At(int year, int month, int day, int hour, int minute, int second) {
    DateTime value;
    value.Year = year;
    value.Month = month;
    value.Day = day;
    value.Hour = hour;
    value.Minute = minute;
    value.Second = second;
    return value;
}

// "m" means minutes after an hour and months elsewhere: "h:mm:ss" gives 05, "mm/dd" gives 02. An
// AM/PM mark turns hour 21 into 9 even though it stands behind the hour.
TEST(FormatDateTime, WritesEachSpecifier) {
    const TFormatSettings settings;
    const DateTime value = At(1996, 2, 14, 21, 5, 7); // a Wednesday
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"m/d/yy", "2/14/96"},
        {"mm/dd/yyyy", "02/14/1996"},
        {"ddd, mmm d", "Wed, Feb 14"},
        {"dddd d mmmm yyyy", "Wednesday 14 February 1996"},
        {"h:mm:ss AMPM", "9:05:07 PM"},
        {"hh:nn:ss", "21:05:07"},
        {"h:mm am/pm", "9:05 pm"},
        {"H:MM A/P", "9:05 P"},
        {"ddddd", "2/14/96"},
        {"t", "9:05 PM"},
        {"tt", "9:05:07 PM"},
        {"c", "2/14/96 9:05:07 PM"},
        {"'day' d \"of\" m", "day 14 of 2"},
        {"yyyy-mm-dd", "1996-02-14"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, value, settings).Str(), c.expected) << c.format;
    // Hour 0 is written as 12 on the 12-hour clock.
    EXPECT_EQ(FormatDateTime("h:mm AMPM", At(1996, 2, 14, 0, 30, 0), settings).Str(), "12:30 AM");
    // At exactly midnight "c" leaves the time out.
    EXPECT_EQ(FormatDateTime("c", At(1996, 2, 14, 0, 0, 0), settings).Str(), "2/14/96");
}

// "/" and ":" in a format stand for the separators of the settings and are not copied.
TEST(FormatDateTime, UsesTheSeparatorsOfTheSettings) {
    TFormatSettings settings;
    settings.DateSeparator = '.';
    settings.TimeSeparator = '-';
    EXPECT_EQ(FormatDateTime("d/m/yyyy h:nn", At(1996, 2, 14, 9, 5, 0), settings).Str(),
              "14.2.1996 9-05");
}

TEST(FormatSettings, ReadFromTheIntlSectionOfAProfile) {
    const test::TempDirectory windows;
    const std::string file = windows.File("WIN.INI");
    {
        // The inner block closes the stream, so the file is complete before it is read.
        std::ofstream ini(file);
        ini << "[intl]\r\nsShortDate=dd.MM.yyyy\r\nsDate=.\r\nsTime=:\r\niTime=1\r\niTLZero=1\r\n"
               "sCurrency=DM\r\niCurrDigits=3\r\ns1159=vorm.\r\n";
    }
    // iTime=1 selects 24 hours without a mark, and iTLZero=1 doubles the "h". Keys that are
    // absent, such as the PM text, keep their defaults.
    const TFormatSettings settings = ReadFormatSettings(TIniFile(file), IntlProfile());
    EXPECT_EQ(settings.ShortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(settings.DateSeparator, '.');
    EXPECT_EQ(settings.ShortTimeFormat, "hh:mm");
    EXPECT_EQ(settings.LongTimeFormat, "hh:mm:ss");
    EXPECT_EQ(settings.CurrencyString, "DM");
    EXPECT_EQ(settings.CurrencyDecimals, 3);
    EXPECT_EQ(settings.TimeAMString, "vorm.");
    EXPECT_EQ(settings.TimePMString, "PM");
    EXPECT_EQ(settings.LongDateFormat, "dddd, mmmm d, yyyy");
    EXPECT_EQ(FormatDateTime(settings.ShortDateFormat, At(1996, 2, 14, 9, 5, 0), settings).Str(),
              "14.02.1996");
}

TEST(Clock, CanBeReplaced) {
    SetClock([] { return At(2001, 12, 31, 23, 59, 58); });
    EXPECT_EQ(Now().Year, 2001);
    EXPECT_EQ(Now().Second, 58);
    // An empty function brings the real clock back; without this, later tests would still see
    // 2001.
    SetClock({});
    EXPECT_GE(Now().Year, 2024);
}

} // namespace
} // namespace oriel
