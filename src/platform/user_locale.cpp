#include "platform/user_locale.h"

#include "platform/codeset.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace oriel {

namespace {

// The locale name the C library takes for a category from the environment.
std::string LocaleNameFor(const char* categoryVariable) {
    // An empty variable counts as unset: with LC_ALL empty, LC_MONETARY unset and LANG set to
    // de_DE.UTF-8, the result is de_DE.UTF-8.
    for (const char* variable : {"LC_ALL", categoryVariable, "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return "C";
}

bool IsCLocale(std::string_view name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

// The category's locale made current for this thread while it lives, with the character type
// of the same locale, which names the character set of its texts; Loaded() is false for the C
// locale and for one that is not installed.
class CategoryLocale {
public:
    CategoryLocale(int mask, const char* categoryVariable) {
        const std::string name = LocaleNameFor(categoryVariable);
        if (IsCLocale(name))
            return;
        locale_ = newlocale(mask | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
        if (locale_)
            previous_ = uselocale(locale_);
    }
    ~CategoryLocale() {
        if (!locale_)
            return;
        uselocale(previous_);
        freelocale(locale_);
    }
    CategoryLocale(const CategoryLocale&) = delete;
    CategoryLocale& operator=(const CategoryLocale&) = delete;

    bool Loaded() const { return locale_ != nullptr; }

    // One of the locale's texts in UTF-8; false when it is not text of the locale's codeset.
    bool AsUtf8(const char* text, std::string& utf8) const {
        const std::optional<std::string> converted = Recode(text, nl_langinfo(CODESET), "UTF-8");
        if (converted)
            utf8 = *converted;
        return converted.has_value();
    }

private:
    locale_t locale_ = nullptr;
    locale_t previous_ = nullptr;
};

// A category whose texts are not those of its codeset reads as empty.
std::optional<MonetaryLocale> ReadMonetary() {
    const CategoryLocale current(LC_MONETARY_MASK, "LC_MONETARY");
    if (!current.Loaded())
        return std::nullopt;
    const std::lconv* conventions = std::localeconv();
    MonetaryLocale money{{},
                         conventions->p_cs_precedes,
                         conventions->p_sep_by_space,
                         conventions->n_cs_precedes,
                         conventions->n_sep_by_space,
                         conventions->n_sign_posn,
                         conventions->frac_digits};
    if (!current.AsUtf8(conventions->currency_symbol, money.currencySymbol))
        return std::nullopt;
    return money;
}

std::optional<NumericLocale> ReadNumeric() {
    const CategoryLocale current(LC_NUMERIC_MASK, "LC_NUMERIC");
    if (!current.Loaded())
        return std::nullopt;
    const std::lconv* conventions = std::localeconv();
    NumericLocale numbers;
    if (!current.AsUtf8(conventions->decimal_point, numbers.decimalPoint) ||
        !current.AsUtf8(conventions->thousands_sep, numbers.thousandsSep))
        return std::nullopt;
    return numbers;
}

std::optional<TimeLocale> ReadTime() {
    const CategoryLocale current(LC_TIME_MASK, "LC_TIME");
    if (!current.Loaded())
        return std::nullopt;
    TimeLocale time;
    if (!current.AsUtf8(nl_langinfo(D_FMT), time.dateFormat) ||
        !current.AsUtf8(nl_langinfo(T_FMT), time.timeFormat) ||
        !current.AsUtf8(nl_langinfo(T_FMT_AMPM), time.timeFormatAmPm) ||
        !current.AsUtf8(nl_langinfo(AM_STR), time.amString) ||
        !current.AsUtf8(nl_langinfo(PM_STR), time.pmString))
        return std::nullopt;
    return time;
}

// C.UTF-8 has a character set, the C and POSIX locales have none but ASCII.
std::string ReadCodeset() {
    const std::string name = LocaleNameFor("LC_CTYPE");
    if (name == "C" || name == "POSIX")
        return {};
    const locale_t locale = newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (!locale)
        return {};
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

} // namespace

UserLocale ReadUserLocale() {
    return UserLocale{ReadMonetary(), ReadNumeric(), ReadTime(), ReadCodeset()};
}

} // namespace oriel
