// The user's POSIX locale as far as money, numbers and time go: what localeconv and nl_langinfo
// give for LC_MONETARY, LC_NUMERIC and LC_TIME, the character set of the user's texts
// (LC_CTYPE's), and how that maps onto the [intl] keys.
#pragma once

#include "platform/intl_profile.h"

#include <optional>
#include <string>

namespace oriel {

// Texts are in UTF-8, whatever the category's own character set; numbers are as localeconv
// gives them: CHAR_MAX where the locale does not say.
struct MonetaryLocale {
    std::string currencySymbol;
    int pCsPrecedes, pSepBySpace;
    int nCsPrecedes, nSepBySpace, nSignPosn;
    int fracDigits;
};

struct NumericLocale {
    std::string decimalPoint;
    std::string thousandsSep;
};

// The strftime formats D_FMT, T_FMT and T_FMT_AMPM, and AM_STR and PM_STR.
struct TimeLocale {
    std::string dateFormat;
    std::string timeFormat;
    std::string timeFormatAmPm;
    std::string amString;
    std::string pmString;
};

// A category is empty when it is the C or POSIX locale (C.UTF-8 included) or a locale that is
// not installed.
struct UserLocale {
    std::optional<MonetaryLocale> monetary;
    std::optional<NumericLocale> numeric;
    std::optional<TimeLocale> time;
    // The character set of LC_CTYPE's locale ("UTF-8", "EUC-JP", ...); empty under the C or
    // POSIX locale and one that is not installed.
    std::string codeset;
};

// Each category named as the C library names it from the environment: LC_ALL, else the
// category's own variable, else LANG, else C. The process's own locale is left as it is.
UserLocale ReadUserLocale();

// The [intl] keys the locale gives, their texts in the locale's codeset (as they are when it is
// empty); a key that an empty category, a value without a Windows counterpart or a text that
// the codeset cannot hold leaves open keeps the United States value.
IntlProfile IntlProfileOf(const UserLocale& locale);

} // namespace oriel
