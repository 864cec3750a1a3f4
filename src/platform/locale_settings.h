// The run-time library's locale format settings, read from section [intl] of WIN.INI when
// first used (the user's POSIX locale where WIN.INI is silent), the clock, and FormatDateTime.
// Tests replace the settings and the clock.
#pragma once

#include "platform/intl_profile.h"
#include "platform/short_string.h"

#include <cstdint>
#include <functional>
#include <string>

namespace oriel {

class TIniFile;

struct DateTime {
    int Year = 1900;
    int Month = 1; // 1 to 12
    int Day = 1;   // 1 to 31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

struct TFormatSettings {
    ShortString CurrencyString = "$";
    std::uint8_t CurrencyFormat = 0;
    std::uint8_t NegCurrFormat = 0;
    char ThousandSeparator = ',';
    char DecimalSeparator = '.';
    std::uint8_t CurrencyDecimals = 2;
    char DateSeparator = '/';
    ShortString ShortDateFormat = "m/d/yy";
    ShortString LongDateFormat = "dddd, mmmm d, yyyy";
    char TimeSeparator = ':';
    ShortString TimeAMString = "AM";
    ShortString TimePMString = "PM";
    ShortString ShortTimeFormat = "h:mm AMPM";
    ShortString LongTimeFormat = "h:mm:ss AMPM";
    ShortString ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    ShortString LongMonthNames[12] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
    ShortString ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    ShortString LongDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};
    // The character set of the texts, the user's ("UTF-8", "EUC-JP", ...); empty when it is not
    // known (see platform/codeset.h).
    std::string Codeset;
};

// The settings from [intl] of a profile file: sCurrency, iCurrency, iNegCurr, sThousand,
// sDecimal, iCurrDigits, sDate, sShortDate, sLongDate, sTime, s1159, s2359, and the time
// formats from iTime (0: 12-hour clock with AM/PM) and iTLZero (1: hours with a leading zero).
// A key the profile does not hold takes its value from missing. Texts are in missing's codeset
// and cut to the run-time library's lengths (7 bytes for the currency and AM/PM strings, 15 and
// 31 for the formats) where a character ends; a character setting whose first character is
// longer than a byte takes its value from missing.
TFormatSettings ReadFormatSettings(const TIniFile& profile, const IntlProfile& missing);

// The settings in force: read on first use from WIN.INI in the Windows directory, a missing
// key from the user's POSIX locale (the United States settings under the C locale).
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);
// Forgets the settings in force, so that the next use reads them again.
void ForgetFormatSettings();

// The current local date and time, from the installed clock or the system's.
DateTime Now();
// Installs a clock; an empty one goes back to the system clock.
void SetClock(std::function<DateTime()> clock);

// The run-time library's date and time format: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (m
// and mm right after an hour are minutes), yy yyyy, h hh, n nn, s ss, t tt, c, am/pm a/p ampm,
// "/" and ":" as the separators, and text in quotes, all without regard to case.
ShortString FormatDateTime(const ShortString& format, const DateTime& value,
                           const TFormatSettings& settings = FormatSettings());

} // namespace oriel
