/*
 * Composes the three pages as name and value lines from the format settings it is given. Each page
 * is gathered in a std::string, which may grow past 255 bytes, and Limited then cuts it into the
 * ShortString returned. The date page alone passes through that cut several times.
 */
#include "tools/sys_info_texts.h"

#include "platform/codeset.h"

#include <string>

namespace oriel {

namespace {

const char CR = '\r';

// The text that a page's label holds: at most 255 bytes, cut where a character of the
// settings' codeset ends.
ShortString Limited(const std::string& text, const TFormatSettings& settings) {
    return CutToShortString(text, settings.Codeset);
}

// Gives a std::string, so that the joins around it can outgrow a ShortString before the cut.
std::string Text(const ShortString& text) {
    return text.Str();
}

} // namespace

ShortString CurrencyPageText(const TFormatSettings& settings) {
    return Limited("CurrencyString = " + Text(settings.CurrencyString) + CR +
                       "CurrencyFormat = " + std::to_string(settings.CurrencyFormat) + CR +
                       " NegCurrFormat = " + std::to_string(settings.NegCurrFormat) + CR + CR +
                       "ThousandSeparator = " + settings.ThousandSeparator + CR +
                       " DecimalSeparator = " + settings.DecimalSeparator + CR +
                       " CurrencyDecimals = " + std::to_string(settings.CurrencyDecimals),
                   settings);
}

// Built step by step on one text, each step cut at 255 bytes.
ShortString DatePageText(const TFormatSettings& settings) {
    // The separator is a single character, and adding that to a literal would move a pointer
    // instead of joining text; hence the one-character string.
    ShortString text = Limited("DateSeparator = " + std::string(1, settings.DateSeparator) + CR +
                                   "ShortDateFormat = " + Text(settings.ShortDateFormat) + CR +
                                   "LongDateFormat = " + Text(settings.LongDateFormat) + CR + CR +
                                   "ShortMonthNames = (",
                               settings);
    std::string months;
    for (int month = 0; month < 12; ++month)
        months += (month == 0 ? "" : ", ") + Text(settings.ShortMonthNames[month]);
    // Cutting at each step can differ from one cut at the end: if a two-byte character does not
    // fit and leaves 254 bytes, the closing bracket of the next step still goes in.
    text = Limited(Text(text) + months, settings);
    text = Limited(Text(text) + ")" + CR + "LongMonthNames = (...)" + CR + "ShortDayNames = (",
                   settings);
    std::string days;
    // Days are joined by a bare comma, months by a comma and a space.
    for (int day = 0; day < 7; ++day)
        days += (day == 0 ? "" : ",") + Text(settings.ShortDayNames[day]);
    text = Limited(Text(text) + days, settings);
    return Limited(Text(text) + ") " + CR + "LongDayNames = (...)", settings);
}

// There is one cut over the whole text, so overlong formats cost the date lines at the end first.
ShortString TimePageText(const TFormatSettings& settings) {
    return Limited("TimeSeparator = " + std::string(1, settings.TimeSeparator) + CR +
                       "TimeAMString = " + Text(settings.TimeAMString) + CR +
                       "TimePMString = " + Text(settings.TimePMString) + CR +
                       "ShortTimeFormat = " + Text(settings.ShortTimeFormat) + CR +
                       "LongTimeFormat = " + Text(settings.LongTimeFormat) + CR + CR +
                       "DateSeparator = " + settings.DateSeparator + CR +
                       "ShortDateFormat = " + Text(settings.ShortDateFormat) + CR +
                       "LongDateFormat = " + Text(settings.LongDateFormat),
                   settings);
}

} // namespace oriel
