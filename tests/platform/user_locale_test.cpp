// The user's POSIX locale mapped onto the [intl] keys, and the format settings read with it.
#include "platform/dos_file.h"
#include "platform/ini_file.h"
#include "platform/locale_settings.h"
#include "platform/user_locale.h"
#include "support/environment_override.h"
#include "support/peer.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <locale.h>

namespace oriel {
namespace {

using test::EnvironmentOverride;
using test::TempDirectory;

// localeconv gives CHAR_MAX for a numeric member that the locale does not specify.
const int Unset = CHAR_MAX;

// A default UserLocale has none of its categories set, so nothing is mapped and the defaults stay.
// The literals pin those defaults, which the other tests here rely on as the fallback.
TEST(IntlProfileOf, TheCLocaleLeavesTheUnitedStatesSettings) {
    EXPECT_EQ(IntlProfileOf(UserLocale{}), IntlProfile());
    const IntlProfile us;
    EXPECT_EQ(us.sShortDate, "m/d/yy");
    EXPECT_EQ(us.sLongDate, "dddd, mmmm d, yyyy");
    EXPECT_EQ(us.iTime, 0);
    EXPECT_EQ(us.s1159, "AM");
}

// iCurrency and iNegCurr are Windows pattern numbers. For iCurrency, 0 is $1, 1 is 1$, 2 is $ 1
// and 3 is 1 $. For iNegCurr, 0 is ($1), 1 is -$1, 4 is (1$), 8 is -1 $, 12 is $ -1 and 13 is 1-
// $. The German row, with the symbol after a space and the sign in front, therefore gives 3 and 8.
// The American row gives 1, not the default 0, because its locale asks for a minus sign.
TEST(IntlProfileOf, MapsMoneyAndNumbers) {
    struct Case {
        const char* what;
        MonetaryLocale money;
        NumericLocale numbers;
        const char* currency;
        int iCurrency, iNegCurr, iCurrDigits;
        char thousand, decimal;
    } cases[] = {
        {"German",
         {"\xE2\x82\xAC", 0, 1, 0, 1, 1, 2},
         {",", "."},
         "\xE2\x82\xAC",
         3,
         8,
         2,
         '.',
         ','},
        {"American", {"$", 1, 0, 1, 0, 1, 2}, {".", ","}, "$", 0, 1, 2, ',', '.'},
        {"parentheses, symbol after",
         {"kr", 0, 0, 0, 0, 0, 0},
         {",", " "},
         "kr",
         1,
         4,
         0,
         ' ',
         ','},
        {"spaced, sign after the symbol",
         {"Fr.", 1, 1, 1, 1, 4, 2},
         {".", "'"},
         "Fr.",
         2,
         12,
         2,
         '\'',
         '.'},
        {"narrow no-break space",
         {"\xE2\x82\xAC", 0, 1, 0, 1, 3, 2},
         {",", "\xE2\x80\xAF"},
         "\xE2\x82\xAC",
         3,
         13,
         2,
         ' ',
         ','},
        // Nothing said: the United States values stay.
        {"unspecified",
         {"", Unset, Unset, Unset, Unset, Unset, Unset},
         {".", ""},
         "$",
         0,
         0,
         2,
         ',',
         '.'},
        {"a separator without counterpart",
         {"$", 1, 0, 1, 0, 0, 2},
         {"\xD9\xAB", "\xD9\xAC"},
         "$",
         0,
         0,
         2,
         ',',
         '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The time category is left out, so the date format checked at the end has to stay the
        // default: one category must not disturb another.
        const IntlProfile profile = IntlProfileOf(UserLocale{c.money, c.numbers, std::nullopt, {}});
        EXPECT_EQ(profile.sCurrency, c.currency);
        EXPECT_EQ(profile.iCurrency, c.iCurrency);
        EXPECT_EQ(profile.iNegCurr, c.iNegCurr);
        EXPECT_EQ(profile.iCurrDigits, c.iCurrDigits);
        // The profile holds one char for each separator. The narrow no-break space becomes a plain
        // space, while a separator with no such equivalent, like an empty one, keeps the default.
        EXPECT_EQ(profile.sThousand, c.thousand);
        EXPECT_EQ(profile.sDecimal, c.decimal);
        EXPECT_EQ(profile.sShortDate, IntlProfile().sShortDate);
    }
}

TEST(IntlProfileOf, MapsDatesAndTimes) {
    struct Case {
        TimeLocale time;
        char date;
        const char* shortDate;
        const char* longDate;
        char separator;
        int iTime, iTLZero;
        const char *am, *pm;
    } cases[] = {
        {{"%d.%m.%Y", "%T", "", "", ""},
         '.',
         "dd.mm.yyyy",
         "dddd, d. mmmm yyyy",
         ':',
         1,
         1,
         "",
         ""},
        {{"%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM"},
         '/',
         "mm/dd/yyyy",
         "dddd, mmmm d, yyyy",
         ':',
         0,
         1,
         "AM",
         "PM"},
        {{"%d/%m/%y", "%-H.%M.%S", "", "", ""},
         '/',
         "dd/mm/yy",
         "dddd, d mmmm yyyy",
         '.',
         1,
         0,
         "",
         ""},
        {{"%F", "%l:%M %p", "", "am", "pm"},
         '-',
         "yyyy-mm-dd",
         "dddd, yyyy mmmm d",
         ':',
         0,
         0,
         "am",
         "pm"},
        {{"%-d.%-m.%Y", "%k:%M", "", "", ""},
         '.',
         "d.m.yyyy",
         "dddd, d. mmmm yyyy",
         ':',
         1,
         0,
         "",
         ""},
        // Letters are quoted; a multi-byte literal passes as it is.
        {{"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "%H\xE6\x97\xB6%M", "", "", ""},
         '/',
         "yyyy\xE5\xB9\xB4mm\xE6\x9C\x88"
         "dd\xE6\x97\xA5",
         "dddd, yyyy mmmm d",
         ':',
         1,
         1,
         "",
         ""},
        {{"%d de %B de %Y", "%H:%M", "", "", ""},
         ' ',
         "dd \"d\"\"e\" mmmm \"d\"\"e\" yyyy",
         "dddd, d mmmm yyyy",
         ':',
         1,
         1,
         "",
         ""},
        // A conversion without counterpart keeps the United States format.
        {{"%d.%m.%Y %Z", "%S", "", "AM", "PM"},
         '.',
         "m/d/yy",
         "dddd, d. mmmm yyyy",
         ':',
         0,
         0,
         "AM",
         "PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.dateFormat + " " + c.time.timeFormat);
        const IntlProfile profile =
            IntlProfileOf(UserLocale{std::nullopt, std::nullopt, c.time, {}});
        // In the last row %Z makes the short date fall back to m/d/yy, yet the separator and the
        // long date still come from the pattern. A multi-byte literal between the fields cannot be
        // a one-char separator, so that row keeps '/' and, for the time, ':'.
        EXPECT_EQ(profile.sDate, c.date);
        EXPECT_EQ(profile.sShortDate, c.shortDate);
        EXPECT_EQ(profile.sLongDate, c.longDate);
        EXPECT_EQ(profile.sTime, c.separator);
        EXPECT_EQ(profile.iTime, c.iTime);
        EXPECT_EQ(profile.iTLZero, c.iTLZero);
        EXPECT_EQ(profile.s1159, c.am);
        EXPECT_EQ(profile.s2359, c.pm);
        // No monetary category was given, so the currency stays the default.
        EXPECT_EQ(profile.sCurrency, "$");
    }
}

// A profile file of the test's own with the given [intl] lines.
class LocaleProfileTest : public testing::Test {
protected:
    // Replaces WIN.INI on each call, so lines from an earlier call in the same test do not carry
    // over. The user's locale is read afresh too, which means that environment changes must come
    // before the call. Its profile supplies the values for keys the file lacks.
    TFormatSettings Read(const std::string& intlLines) {
        const std::string file = windows_.File("WIN.INI");
        ReplaceFileAtomically(file, "[intl]\r\n" + intlLines);
        return ReadFormatSettings(TIniFile(file), IntlProfileOf(ReadUserLocale()));
    }

    // The locale's name in LC_ALL; false when it is not installed.
    static bool Installed(const char* name) {
        // newlocale loads the locale without making it current, so asking does not change how the
        // test program itself behaves. A null result means at least one category could not be
        // loaded.
        const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
        if (locale)
            freelocale(locale);
        return locale != nullptr;
    }

    // Empty when every locale named is installed; otherwise the first that is not.
    static std::string MissingLocale(std::initializer_list<const char*> names) {
        // Stops at the first name missing, so the message names one locale even when several are
        // absent.
        for (const char* name : names)
            if (!Installed(name))
                return std::string(name) + " is not installed (Debian package locales-all)";
        return {};
    }

    TempDirectory windows_;
    // The locale variables are process-wide, so the tests of this fixture change them through this
    // member only.
    EnvironmentOverride environment_;
};

// For these names the categories must come back empty instead of being mapped. The C locale's own
// date pattern, %m/%d/%y, would otherwise turn the default m/d/yy into mm/dd/yy.
TEST_F(LocaleProfileTest, UnderTheCLocaleTheMissingKeysAreTheUnitedStatesOnes) {
    for (const char* name : {"C", "POSIX", "C.UTF-8"}) {
        SCOPED_TRACE(name);
        environment_.Set("LC_ALL", name);
        const UserLocale locale = ReadUserLocale();
        EXPECT_FALSE(locale.monetary);
        EXPECT_FALSE(locale.numeric);
        EXPECT_FALSE(locale.time);
        const TFormatSettings settings = Read("");
        const TFormatSettings us;
        EXPECT_EQ(settings.CurrencyString, us.CurrencyString);
        EXPECT_EQ(settings.ShortDateFormat, "m/d/yy");
        EXPECT_EQ(settings.LongDateFormat, "dddd, mmmm d, yyyy");
        EXPECT_EQ(settings.LongTimeFormat, "h:mm:ss AMPM");
        EXPECT_EQ(settings.ThousandSeparator, ',');
        EXPECT_EQ(settings.CurrencyDecimals, 2);
    }
    // Unset variables mean the C locale too.
    environment_.Unset("LC_ALL");
    // A category is looked up in LC_ALL, then in its own variable, then in LANG. All of them have
    // to go before the default applies, and with them gone LANG alone decides in the last check.
    environment_.Unset("LC_MONETARY");
    environment_.Unset("LC_NUMERIC");
    environment_.Unset("LC_TIME");
    environment_.Unset("LANG");
    EXPECT_EQ(IntlProfileOf(ReadUserLocale()), IntlProfile());
    // So does a locale that is not installed.
    environment_.Set("LANG", "xx_NOWHERE.UTF-8");
    EXPECT_EQ(IntlProfileOf(ReadUserLocale()), IntlProfile());
}

// The texts are in the codeset of the user's locale and cut where one of its characters ends;
// the mapping reads the locale's own texts as characters, so a byte below 128 inside a Big5
// character is no separator.
TEST_F(LocaleProfileTest, TextsAreInTheLocalesCodesetAndCutOnItsCharacters) {
    ORIEL_REQUIRE_PRESENT(MissingLocale({"ja_JP.UTF-8", "ja_JP.EUC-JP", "zh_TW", "tcy_IN.UTF-8"}));
    // LC_ALL would outrank the LANG that each case sets.
    environment_.Unset("LC_ALL");
    // In UTF-8 the full Japanese date takes 4+3+2+3+2+3 = 17 bytes. Cutting at 15 would split the
    // last character, so the text ends after dd, at 14. In EUC-JP and Big5 the same characters
    // take two bytes each, 14 in all, and the whole date fits.
    const struct {
        const char* locale;
        const char* codeset;
        const char* shortDate; // 15 bytes at most
        const char* am;        // 7 bytes at most
        char dateSeparator;
    } cases[] = {
        {"ja_JP.UTF-8", "UTF-8",
         "yyyy\xE5\xB9\xB4mm\xE6\x9C\x88"
         "dd",
         "\xE5\x8D\x88\xE5\x89\x8D", '/'},
        {"ja_JP.EUC-JP", "EUC-JP",
         "yyyy\xC7\xAFmm\xB7\xEE"
         "dd\xC6\xFC",
         "\xB8\xE1\xC1\xB0", '/'},
        {"zh_TW", "BIG5",
         "yyyy\xA6~mm\xA4\xEB"
         "dd\xA4\xE9",
         "\xA4W\xA4\xC8", '/'},
        // Of its AM string's three-byte characters, two fit.
        {"tcy_IN.UTF-8", "UTF-8", "d/m/yy", "\xE0\xB2\x95\xE0\xB2\xBE", '/'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        environment_.Set("LANG", c.locale);
        const TFormatSettings settings = Read("");
        // The codeset is checked along with the texts because their bytes can only be read with
        // it: the same date has different bytes in each of the first three rows.
        EXPECT_EQ(settings.Codeset, c.codeset);
        EXPECT_EQ(settings.ShortDateFormat, c.shortDate);
        EXPECT_EQ(settings.TimeAMString, c.am);
        EXPECT_EQ(settings.DateSeparator, c.dateSeparator);
    }

    // WIN.INI's texts are cut the same way; a separator of more than a byte keeps the default.
    environment_.Set("LANG", "ja_JP.UTF-8");
    // The date is again 17 bytes and is cut to 14. The AM text has three characters of three
    // bytes; 9 bytes exceed the limit of 7, so two characters, 6 bytes, remain.
    const TFormatSettings settings =
        Read("sShortDate=yyyy\xE5\xB9\xB4mm\xE6\x9C\x88"
             "dd\xE6\x97\xA5\r\n"
             "sDate=\xE3\x83\xBB\r\ns1159=\xE5\x8D\x88\xE5\x89\x8D\xE3\x81\xA7\r\n");
    EXPECT_EQ(settings.ShortDateFormat, "yyyy\xE5\xB9\xB4mm\xE6\x9C\x88"
                                        "dd");
    EXPECT_EQ(settings.DateSeparator, '/');
    EXPECT_EQ(settings.TimeAMString, "\xE5\x8D\x88\xE5\x89\x8D");
}

// A category whose locale has another codeset than the user's gives its texts in the user's;
// one the user's codeset cannot hold keeps the default.
TEST_F(LocaleProfileTest, ACategoryInAnotherCodesetComesInTheUsersCodeset) {
    ORIEL_REQUIRE_PRESENT(MissingLocale({"ja_JP.UTF-8", "ja_JP.EUC-JP", "de_DE", "en_GB.UTF-8"}));
    environment_.Unset("LC_ALL");
    // LANG decides the codeset of all the texts, while LC_TIME only chooses where the date and
    // time texts come from.
    environment_.Set("LANG", "ja_JP.UTF-8");
    environment_.Set("LC_TIME", "ja_JP.EUC-JP");
    TFormatSettings settings = Read("");
    EXPECT_EQ(settings.Codeset, "UTF-8");
    // The date is 14 bytes in EUC-JP but 17 once converted to UTF-8. It has to be cut after the
    // conversion: measured before, it would seem to fit and then overrun the 15 bytes.
    EXPECT_EQ(settings.ShortDateFormat, "yyyy\xE5\xB9\xB4mm\xE6\x9C\x88"
                                        "dd");
    EXPECT_EQ(settings.TimeAMString, "\xE5\x8D\x88\xE5\x89\x8D");

    environment_.Set("LANG", "de_DE"); // ISO-8859-1
    // Lets the time category follow LANG again, so that only the monetary category differs from
    // it.
    environment_.Unset("LC_TIME");
    environment_.Set("LC_MONETARY", "en_GB.UTF-8");
    settings = Read("");
    EXPECT_EQ(settings.Codeset, "ISO-8859-1");
    // The pound sign is two bytes in UTF-8 and the single byte A3 in ISO-8859-1.
    EXPECT_EQ(settings.CurrencyString, "\xA3");
    environment_.Set("LC_MONETARY", "ja_JP.UTF-8");
    // The Japanese currency symbol cannot be written in ISO-8859-1, so the default is used instead
    // of a damaged text.
    EXPECT_EQ(Read("").CurrencyString, "$");
}

TEST_F(LocaleProfileTest, AGermanLocaleFillsWhatWinIniDoesNotSay) {
    const char* const German = "de_DE.UTF-8";
    if (!Installed(German)) {
        // A missing locale normally skips the test. With ORIEL_REQUIRE_PEERS set to anything but
        // an empty text it is a failure, so a run that must cover this case cannot pass by
        // skipping it.
        const char* required = std::getenv("ORIEL_REQUIRE_PEERS");
        if (!required || !*required)
            GTEST_SKIP() << German << " is not installed (Debian package locales-all)";
        FAIL() << German << " is not installed (Debian package locales-all)";
    }
    environment_.Unset("LC_ALL");
    environment_.Set("LANG", German);

    TFormatSettings settings = Read("");
    EXPECT_EQ(settings.CurrencyString, "\xE2\x82\xAC");
    // Pattern 3 is the amount, a space and the symbol; pattern 8 is the same with a minus sign in
    // front.
    EXPECT_EQ(settings.CurrencyFormat, 3);
    EXPECT_EQ(settings.NegCurrFormat, 8);
    EXPECT_EQ(settings.ThousandSeparator, '.');
    EXPECT_EQ(settings.DecimalSeparator, ',');
    EXPECT_EQ(settings.CurrencyDecimals, 2);
    EXPECT_EQ(settings.DateSeparator, '.');
    EXPECT_EQ(settings.ShortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(settings.LongDateFormat, "dddd, d. mmmm yyyy");
    EXPECT_EQ(settings.TimeSeparator, ':');
    // German has no AM and PM texts. Empty ones are the locale's answer here and must not be
    // replaced by the default AM and PM.
    EXPECT_EQ(settings.TimeAMString, "");
    EXPECT_EQ(settings.TimePMString, "");
    EXPECT_EQ(settings.ShortTimeFormat, "hh:mm");
    EXPECT_EQ(settings.LongTimeFormat, "hh:mm:ss");
    // The month and day names stay the run-time library's own.
    EXPECT_EQ(settings.ShortMonthNames[2], "Mar");
    EXPECT_EQ(settings.ShortDayNames[3], "Wed");

    // WIN.INI's keys come first.
    settings = Read("sCurrency=DM\r\niTime=0\r\nsShortDate=d.M.yy\r\n");
    // Only the keys written in the file change. iTime=0 brings the 12-hour clock and its AMPM, but
    // the leading zero is still the German one, hence hh:mm AMPM and not h:mm AMPM. The date keeps
    // the capital M as it was written, and the decimal comma still comes from the locale.
    EXPECT_EQ(settings.CurrencyString, "DM");
    EXPECT_EQ(settings.ShortTimeFormat, "hh:mm AMPM");
    EXPECT_EQ(settings.ShortDateFormat, "d.M.yy");
    EXPECT_EQ(settings.DecimalSeparator, ',');

    // Each category follows its own variable; LC_ALL overrides them all.
    environment_.Set("LANG", "C");
    // With LANG at C and only LC_TIME German, the date is German while money and numbers return to
    // the defaults.
    environment_.Set("LC_TIME", German);
    settings = Read("");
    EXPECT_EQ(settings.ShortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(settings.CurrencyString, "$");
    EXPECT_EQ(settings.DecimalSeparator, '.');
    environment_.Set("LC_ALL", "C");
    // LC_TIME is still German at this point, so the default date shows that LC_ALL wins over it.
    EXPECT_EQ(Read("").ShortDateFormat, "m/d/yy");
}

} // namespace
} // namespace oriel
