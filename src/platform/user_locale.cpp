/*
 * Reads the money, number and time conventions of the user's environment without changing the
 * process-wide locale. Each reader makes one category's locale current for its thread through a
 * guard object, copies the values out while the guard lives, and leaves the guard to restore the
 * earlier locale. The readers do not depend on each other, so one category may come out empty
 * while the others are filled.
 */
#include "platform/user_locale.h"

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

// The category's locale made current for this thread while it lives; Loaded() is false for
// the C locale and for one that is not installed.
class CategoryLocale {
public:
    CategoryLocale(int mask, const char* categoryVariable) {
        const std::string name = LocaleNameFor(categoryVariable);
        if (IsCLocale(name))
            return;
        // With a null base, the categories outside the mask are those of the C locale while this
        // one is current.
        locale_ = newlocale(mask, name.c_str(), static_cast<locale_t>(nullptr));
        if (locale_)
            previous_ = uselocale(locale_);
    }
    ~CategoryLocale() {
        if (!locale_)
            return;
        // The thread must leave the locale before it is freed, since a locale in use may not be
        // freed.
        uselocale(previous_);
        freelocale(locale_);
    }
    CategoryLocale(const CategoryLocale&) = delete;
    CategoryLocale& operator=(const CategoryLocale&) = delete;

    bool Loaded() const { return locale_ != nullptr; }

private:
    locale_t locale_ = nullptr;
    locale_t previous_ = nullptr;
};

std::optional<MonetaryLocale> ReadMonetary() {
    const CategoryLocale current(LC_MONETARY_MASK, "LC_MONETARY");
    if (!current.Loaded())
        return std::nullopt;
    const std::lconv* conventions = std::localeconv();
    // The pointers belong to the C library and hold only while the locale is current; the result
    // copies the texts into strings before the guard is destroyed.
    return MonetaryLocale{conventions->currency_symbol, conventions->p_cs_precedes,
                          conventions->p_sep_by_space,  conventions->n_cs_precedes,
                          conventions->n_sep_by_space,  conventions->n_sign_posn,
                          conventions->frac_digits};
}

std::optional<NumericLocale> ReadNumeric() {
    const CategoryLocale current(LC_NUMERIC_MASK, "LC_NUMERIC");
    if (!current.Loaded())
        return std::nullopt;
    const std::lconv* conventions = std::localeconv();
    return NumericLocale{conventions->decimal_point, conventions->thousands_sep};
}

std::optional<TimeLocale> ReadTime() {
    const CategoryLocale current(LC_TIME_MASK, "LC_TIME");
    if (!current.Loaded())
        return std::nullopt;
    return TimeLocale{nl_langinfo(D_FMT), nl_langinfo(T_FMT), nl_langinfo(T_FMT_AMPM),
                      nl_langinfo(AM_STR), nl_langinfo(PM_STR)};
}

} // namespace

UserLocale ReadUserLocale() {
    return UserLocale{ReadMonetary(), ReadNumeric(), ReadTime()};
}

} // namespace oriel
