/*
 * Builds the locale format settings from a profile and formats dates and times with them.
 * FormatSettings reads the settings on first use and keeps them until they are replaced or
 * forgotten; Now asks the installed clock or else the system. FormatDateTime hands its format to
 * Format, which walks it once from left to right, appends to one string and calls itself for
 * specifiers that stand for a whole format from the settings. The settings and the clock are
 * process-wide state behind function-local statics, with no lock around their use.
 */
#include "platform/locale_settings.h"

#include "platform/codeset.h"
#include "platform/ini_file.h"
#include "platform/user_locale.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace oriel {

namespace {

// A null pointer means that the settings have yet to be read, or were forgotten.
std::unique_ptr<TFormatSettings>& InstalledSettings() {
    static std::unique_ptr<TFormatSettings> settings;
    return settings;
}

std::function<DateTime()>& InstalledClock() {
    static std::function<DateTime()> clock;
    return clock;
}

// Yields the first byte of the value, or missing when the value is empty or its first character
// takes more than one byte in the codeset. A longer value such as "--" gives just "-".
char ReadChar(const TIniFile& profile, const char* key, char missing, const std::string& codeset) {
    const ShortString value = profile.ReadString("intl", key, ShortString(missing));
    if (value.Empty() || Characters(value.View(), codeset).front().size() != 1)
        return missing;
    return value[1];
}

// The cut applies to the fallback too, so a long text from the locale keeps to the same length as
// one from the profile.
ShortString ReadText(const TIniFile& profile, const char* key, const ShortString& missing,
                     std::size_t maxLength, const std::string& codeset) {
    const ShortString value = profile.ReadString("intl", key, missing);
    return ShortString(CutOnCharacter(value.View(), maxLength, codeset));
}

std::uint8_t ReadByte(const TIniFile& profile, const char* key, int missing) {
    return static_cast<std::uint8_t>(profile.ReadInteger("intl", key, missing));
}

// Changes ASCII letters alone and does not depend on the C locale; bytes above 127 come back as
// they are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Counts the same letter from position i on, in either case: "DDdd" gives 4. The letter must be
// passed in lower case.
int RunLength(const ShortString& format, int i, char letter) {
    int n = 0;
    while (i + n <= format.Length() && Lower(format[i + n]) == letter)
        ++n;
    return n;
}

// The word must be in lower case. Positions count from 1, so a five-byte word at i = 1 needs a
// Length of at least 5.
bool StartsWithIgnoringCase(const ShortString& format, int i, std::string_view word) {
    if (i + static_cast<int>(word.size()) - 1 > format.Length())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (Lower(format[i + static_cast<int>(k)]) != word[k])
            return false;
    return true;
}

// An am/pm specifier anywhere in the format makes the hours count to 12.
bool UsesTwelveHourClock(const ShortString& format) {
    for (int i = 1; i <= format.Length(); ++i)
        if (StartsWithIgnoringCase(format, i, "am/pm") ||
            StartsWithIgnoringCase(format, i, "a/p") || StartsWithIgnoringCase(format, i, "ampm"))
            return true;
    return false;
}

// Pads with zeros but never cuts: 7 in two digits is "07", 12 in one digit is still "12".
std::string Number(int value, int digits) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < digits)
        text.insert(text.begin(), '0');
    return text;
}

// The result indexes ShortDayNames and LongDayNames, which start with Sunday.
int DayOfWeek(const DateTime& value) { // 0 = Sunday
    using namespace std::chrono;
    const year_month_day date{year(value.Year), month(static_cast<unsigned>(value.Month)),
                              day(static_cast<unsigned>(value.Day))};
    return static_cast<int>(weekday(sys_days(date)).c_encoding());
}

// The depth is 0 for the caller's format and 1 for one taken from the settings. Specifiers that
// expand to another format do so at depth 0 only, so a ShortDateFormat that itself holds "c" or
// "ddddd" cannot recurse without end; there they add nothing.
void Format(const ShortString& format, const DateTime& value, const TFormatSettings& settings,
            std::string& out, int depth) {
    // Decided for each format by itself: an expanded time format follows its own am/pm specifier,
    // not that of the format around it.
    const bool twelveHour = UsesTwelveHourClock(format);
    bool afterHour = false;
    // The length is checked between pieces, so the last piece may take out past MaxLength.
    for (int i = 1; i <= format.Length() && out.size() < ShortString::MaxLength;) {
        const char c = format[i];
        const char letter = Lower(c);
        if (c == '"' || c == '\'') {
            // Quoted text is copied without its quotes, and the other kind of quote inside it is
            // plain text. For 'at' from i = 1, end stops at 4, two bytes are copied from 2, and i
            // goes on at 5. Without a closing quote the text runs to the end of the format.
            int end = i + 1;
            while (end <= format.Length() && format[end] != c)
                ++end;
            out += Copy(format, i + 1, end - i - 1).View();
            i = end + 1;
            continue;
        }
        if (c == '/') {
            out += settings.DateSeparator;
            ++i;
            continue;
        }
        // Leaves afterHour as it is, so that in "h:mm" the "mm" still counts as minutes.
        if (c == ':') {
            out += settings.TimeSeparator;
            ++i;
            continue;
        }
        if (letter == 'a') {
            const bool pm = value.Hour >= 12;
            if (StartsWithIgnoringCase(format, i, "am/pm")) {
                // The text comes from the format itself and so keeps its letter case: "AM/PM"
                // gives "PM", "am/pm" gives "pm". Only "ampm" uses the strings of the settings.
                out += (pm ? Copy(format, i + 3, 2) : Copy(format, i, 2)).View();
                i += 5;
            } else if (StartsWithIgnoringCase(format, i, "a/p")) {
                out += pm ? format[i + 2] : format[i];
                i += 3;
            } else if (StartsWithIgnoringCase(format, i, "ampm")) {
                out += (pm ? settings.TimePMString : settings.TimeAMString).View();
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        const int run = RunLength(format, i, letter);
        bool isHour = false;
        switch (letter) {
        case 'c':
            if (depth == 0) {
                Format(settings.ShortDateFormat, value, settings, out, depth + 1);
                // At exactly midnight the date stands alone, without a time.
                if (value.Hour || value.Minute || value.Second || value.Millisecond) {
                    out += ' ';
                    Format(settings.LongTimeFormat, value, settings, out, depth + 1);
                }
            }
            i += 1;
            continue;
        case 'd': {
            // A longer run is split: seven "d" give the long date and then the day number from the
            // one left over.
            const int n = run > 6 ? 6 : run;
            if (n <= 2)
                out += Number(value.Day, n);
            else if (n == 3)
                out += settings.ShortDayNames[DayOfWeek(value)].View();
            else if (n == 4)
                out += settings.LongDayNames[DayOfWeek(value)].View();
            else if (depth == 0)
                Format(n == 5 ? settings.ShortDateFormat : settings.LongDateFormat, value, settings,
                       out, depth + 1);
            i += n;
            afterHour = false;
            continue;
        }
        case 'm': {
            // The first "m" run after an hour is the minutes and clears the flag, so a later one
            // is the month again.
            if (afterHour) {
                const int n = run > 2 ? 2 : run;
                out += Number(value.Minute, n);
                i += n;
                afterHour = false;
                continue;
            }
            const int n = run > 4 ? 4 : run;
            if (n <= 2)
                out += Number(value.Month, n);
            else if (n == 3)
                out += settings.ShortMonthNames[value.Month - 1].View();
            else
                out += settings.LongMonthNames[value.Month - 1].View();
            i += n;
            afterHour = false;
            continue;
        }
        case 'y':
            // One or two letters give two digits, 2005 as "05"; three or more give the full year.
            out += run <= 2 ? Number(value.Year % 100, 2) : Number(value.Year, 4);
            i += run;
            afterHour = false;
            continue;
        case 'h': {
            const int n = run > 2 ? 2 : run;
            int hour = value.Hour;
            if (twelveHour) {
                // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += Number(hour, n);
            i += n;
            // The break leads to the assignment after the switch, which sets afterHour; cases that
            // end in continue skip it.
            isHour = true;
            break;
        }
        case 'n': {
            const int n = run > 2 ? 2 : run;
            out += Number(value.Minute, n);
            i += n;
            break;
        }
        case 's': {
            const int n = run > 2 ? 2 : run;
            out += Number(value.Second, n);
            i += n;
            break;
        }
        case 't': {
            const int n = run > 2 ? 2 : run;
            if (depth == 0)
                Format(n == 1 ? settings.ShortTimeFormat : settings.LongTimeFormat, value, settings,
                       out, depth + 1);
            i += n;
            break;
        }
        default:
            out += c;
            ++i;
            continue;
        }
        // Only separators may stand between an hour and the minutes written as "m".
        afterHour = isHour;
    }
}

} // namespace

// Month and day names are not read from the profile and keep the defaults of TFormatSettings.
TFormatSettings ReadFormatSettings(const TIniFile& profile, const IntlProfile& missing) {
    TFormatSettings settings;
    const std::string& codeset = missing.codeset;
    settings.Codeset = codeset;
    settings.CurrencyString = ReadText(profile, "sCurrency", missing.sCurrency, 7, codeset);
    settings.CurrencyFormat = ReadByte(profile, "iCurrency", missing.iCurrency);
    settings.NegCurrFormat = ReadByte(profile, "iNegCurr", missing.iNegCurr);
    settings.ThousandSeparator = ReadChar(profile, "sThousand", missing.sThousand, codeset);
    settings.DecimalSeparator = ReadChar(profile, "sDecimal", missing.sDecimal, codeset);
    settings.CurrencyDecimals = ReadByte(profile, "iCurrDigits", missing.iCurrDigits);
    settings.DateSeparator = ReadChar(profile, "sDate", missing.sDate, codeset);
    settings.ShortDateFormat = ReadText(profile, "sShortDate", missing.sShortDate, 15, codeset);
    settings.LongDateFormat = ReadText(profile, "sLongDate", missing.sLongDate, 31, codeset);
    settings.TimeSeparator = ReadChar(profile, "sTime", missing.sTime, codeset);
    settings.TimeAMString = ReadText(profile, "s1159", missing.s1159, 7, codeset);
    settings.TimePMString = ReadText(profile, "s2359", missing.s2359, 7, codeset);
    // The time formats follow from the clock and the leading zero.
    const ShortString hour =
        profile.ReadInteger("intl", "iTLZero", missing.iTLZero) == 0 ? "h" : "hh";
    // The suffix does two things in Format: it prints the AM or PM string and makes the hours
    // count to 12. With iTLZero 1 and iTime 0 the short format is "hh:mm AMPM".
    const ShortString suffix =
        profile.ReadInteger("intl", "iTime", missing.iTime) == 0 ? " AMPM" : "";
    settings.ShortTimeFormat = hour + ":mm" + suffix;
    settings.LongTimeFormat = hour + ":mm:ss" + suffix;
    return settings;
}

// The reference is good only until SetFormatSettings or ForgetFormatSettings, which destroy the
// object it refers to.
const TFormatSettings& FormatSettings() {
    auto& settings = InstalledSettings();
    if (!settings)
        settings = std::make_unique<TFormatSettings>(
            ReadFormatSettings(TIniFile("WIN.INI"), IntlProfileOf(ReadUserLocale())));
    return *settings;
}

void SetFormatSettings(const TFormatSettings& settings) {
    // The copy is made before the old object goes, so settings may be the very object that
    // FormatSettings returned.
    InstalledSettings() = std::make_unique<TFormatSettings>(settings);
}
void ForgetFormatSettings() {
    InstalledSettings().reset();
}

DateTime Now() {
    if (const auto& clock = InstalledClock())
        return clock();
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime value;
    // std::tm counts years from 1900 and months from 0.
    value.Year = local.tm_year + 1900;
    value.Month = local.tm_mon + 1;
    value.Day = local.tm_mday;
    value.Hour = local.tm_hour;
    value.Minute = local.tm_min;
    value.Second = local.tm_sec;
    // std::tm has no milliseconds, so they come from the same time point as the other fields.
    value.Millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000);
    return value;
}

void SetClock(std::function<DateTime()> clock) {
    InstalledClock() = std::move(clock);
}

ShortString FormatDateTime(const ShortString& format, const DateTime& value,
                           const TFormatSettings& settings) {
    std::string out;
    Format(format, value, settings, out, 0);
    return ShortString(out);
}

} // namespace oriel
