// The user's POSIX locale as far as money, numbers and time go: what localeconv and nl_langinfo
// give for LC_MONETARY, LC_NUMERIC and LC_TIME, and how that maps onto the [intl] keys.
#pragma once

#include "platform/intl_profile.h"

#include <optional>
#include <string>

namespace oriel {

// Numbers are as localeconv gives them: CHAR_MAX where the locale does not say.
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
};

// Each category named as the C library names it from the environment: LC_ALL, else the
// category's own variable, else LANG, else C. The process's own locale is left as it is.
UserLocale ReadUserLocale();

// The [intl] keys the locale gives; a key that an empty category or a value without a Windows
// counterpart leaves open keeps the United States value.
IntlProfile IntlProfileOf(const UserLocale& locale);

} // namespace oriel
