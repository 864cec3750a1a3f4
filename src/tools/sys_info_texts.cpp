/*
 * Composes the viewer's three pages as label and value lines from the format settings passed in.
 * The functions are independent of each other and keep no state, so a text shows the settings as
 * they were at the call.
 */
#include "tools/sys_info_texts.h"

namespace oriel {

namespace {
const char CR = '\r';
} // namespace

ShortString CurrencyPageText(const TFormatSettings& settings) {
    return "CurrencyString = " + settings.CurrencyString + CR +
           "CurrencyFormat = " + IntToStr(settings.CurrencyFormat) + CR +
           " NegCurrFormat = " + IntToStr(settings.NegCurrFormat) + CR + CR +
           "ThousandSeparator = " + settings.ThousandSeparator + CR +
           " DecimalSeparator = " + settings.DecimalSeparator + CR +
           " CurrencyDecimals = " + IntToStr(settings.CurrencyDecimals);
}

// Built step by step on one text, each step cut at 255 characters.
ShortString DatePageText(const TFormatSettings& settings) {
    // The separator is wrapped so that the first + joins strings; a literal plus a plain char
    // would be pointer arithmetic.
    ShortString text = "DateSeparator = " + ShortString(settings.DateSeparator) + CR +
                       "ShortDateFormat = " + settings.ShortDateFormat + CR +
                       "LongDateFormat = " + settings.LongDateFormat + CR + CR +
                       "ShortMonthNames = (";
    // The separator goes before each name but the first, as in "Jan, Feb", so none trails.
    for (int month = 0; month < 12; ++month)
        text += (month == 0 ? "" : ", ") + settings.ShortMonthNames[month];
    // Day names come near the end, so they are among the first to be lost when long formats fill
    // the 255 characters.
    text += ShortString(")") + CR + "LongMonthNames = (...)" + CR + "ShortDayNames = (";
    // Days are joined by a comma alone, as in "Sun,Mon", unlike the months.
    for (int day = 0; day < 7; ++day)
        text += (day == 0 ? "" : ",") + settings.ShortDayNames[day];
    text += ShortString(") ") + CR + "LongDayNames = (...)";
    return text;
}

ShortString TimePageText(const TFormatSettings& settings) {
    return "TimeSeparator = " + ShortString(settings.TimeSeparator) + CR +
           "TimeAMString = " + settings.TimeAMString + CR +
           "TimePMString = " + settings.TimePMString + CR +
           "ShortTimeFormat = " + settings.ShortTimeFormat + CR +
           "LongTimeFormat = " + settings.LongTimeFormat + CR + CR +
           "DateSeparator = " + settings.DateSeparator + CR +
           "ShortDateFormat = " + settings.ShortDateFormat + CR +
           "LongDateFormat = " + settings.LongDateFormat;
}

} // namespace oriel
