// The keys of section [intl] in WIN.INI that the run-time library reads, holding the values
// Windows assumes for a key that is missing: the United States settings.
#pragma once

#include "platform/short_string.h"

#include <string>

namespace oriel {

struct IntlProfile {
    ShortString sCurrency = "$";
    int iCurrency = 0; // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int iNegCurr = 0;  // 0 "($1)" to 15 "(1 $)"
    char sThousand = ',';
    char sDecimal = '.';
    int iCurrDigits = 2;
    char sDate = '/';
    ShortString sShortDate = "m/d/yy";
    ShortString sLongDate = "dddd, mmmm d, yyyy";
    char sTime = ':';
    ShortString s1159 = "AM";
    ShortString s2359 = "PM";
    int iTime = 0;   // 0: 12-hour clock with s1159/s2359, 1: 24-hour clock
    int iTLZero = 0; // 1: hours with a leading zero
    // The character set of the texts, the user's ("UTF-8", ...); empty when it is not known.
    std::string codeset;

    bool operator==(const IntlProfile&) const = default;
};

} // namespace oriel
