// IntlProfileOf: the user's POSIX locale mapped onto the [intl] keys of WIN.INI. The mapping
// reads the locale's texts in UTF-8, where a byte below 128 is always a character of its own;
// the keys get them in the user's codeset.
#include "platform/user_locale.h"

#include "platform/ascii_characters.h"
#include "platform/codeset.h"

#include <climits>
#include <vector>

namespace oriel {

namespace {

// One piece of a strftime format: a conversion ("%-d" has conversion 'd' and flag '-') or a
// literal byte.
struct FormatPiece {
    char conversion = 0; // 0: a literal
    char flag = 0;
    char literal = 0;
};

bool IsFlag(char c) {
    return c == '-' || c == '_' || c == '0' || c == '^' || c == '#';
}

// The pieces of a format, the compound conversions %D, %F, %T, %R and %r (through T_FMT_AMPM)
// spelt out; widths and the E and O modifiers are dropped.
std::vector<FormatPiece> PiecesOf(const std::string& format, const std::string& amPmFormat,
                                  int depth = 0) {
    std::vector<FormatPiece> pieces;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            pieces.push_back({0, 0, format[i]});
            continue;
        }
        ++i;
        char flag = 0;
        if (IsFlag(format[i]))
            flag = format[i++];
        while (i < format.size() && IsAsciiDigit(format[i]))
            ++i;
        if (i < format.size() && (format[i] == 'E' || format[i] == 'O'))
            ++i;
        if (i == format.size())
            break;
        const char conversion = format[i];
        const char* compound = conversion == 'D'   ? "%m/%d/%y"
                               : conversion == 'F' ? "%Y-%m-%d"
                               : conversion == 'T' ? "%H:%M:%S"
                               : conversion == 'R' ? "%H:%M"
                                                   : nullptr;
        if (compound || (conversion == 'r' && depth == 0)) {
            const std::vector<FormatPiece> inner =
                PiecesOf(compound ? std::string(compound) : amPmFormat, amPmFormat, depth + 1);
            pieces.insert(pieces.end(), inner.begin(), inner.end());
        } else if (conversion == '%') {
            pieces.push_back({0, 0, '%'});
        } else {
            pieces.push_back({conversion, flag, 0});
        }
    }
    return pieces;
}

// The first literal of a format that can be a separator: a printable ASCII character other
// than a letter or digit.
std::optional<char> SeparatorIn(const std::vector<FormatPiece>& pieces) {
    for (const FormatPiece& piece : pieces) {
        const char c = piece.literal;
        if (!piece.conversion && c >= ' ' && c < 127 && !IsAsciiLetter(c) && !IsAsciiDigit(c))
            return c;
    }
    return std::nullopt;
}

// The run-time library's date format for a strftime date format; empty when it holds a
// conversion that has no counterpart.
std::optional<std::string> DatePictureOf(const std::vector<FormatPiece>& pieces) {
    std::string picture;
    for (const FormatPiece& piece : pieces) {
        if (!piece.conversion) {
            if (IsAsciiLetter(piece.literal))
                picture += std::string("\"") + piece.literal + "\"";
            else
                picture += piece.literal;
            continue;
        }
        const bool unpadded = piece.flag == '-' || piece.flag == '_';
        switch (piece.conversion) {
        case 'd':
            picture += unpadded ? "d" : "dd";
            break;
        case 'e':
            picture += "d";
            break;
        case 'm':
            picture += unpadded ? "m" : "mm";
            break;
        case 'y':
            picture += "yy";
            break;
        case 'Y':
            picture += "yyyy";
            break;
        case 'b':
        case 'h':
            picture += "mmm";
            break;
        case 'B':
            picture += "mmmm";
            break;
        case 'a':
            picture += "ddd";
            break;
        case 'A':
            picture += "dddd";
            break;
        default:
            return std::nullopt;
        }
    }
    return picture;
}

// The long date in the order of the short one: day, month and year as "d", "mmmm", "yyyy",
// after the day name; a day before a "." separator keeps its dot ("d. mmmm yyyy").
std::optional<std::string> LongDatePictureOf(const std::vector<FormatPiece>& pieces,
                                             char separator) {
    std::string order;
    for (const FormatPiece& piece : pieces) {
        const char c = piece.conversion;
        const char part = c == 'd' || c == 'e'                           ? 'D'
                          : c == 'm' || c == 'b' || c == 'h' || c == 'B' ? 'M'
                          : c == 'y' || c == 'Y'                         ? 'Y'
                                                                         : 0;
        if (part && order.find(part) == std::string::npos)
            order += part;
    }
    if (order == "MDY")
        return "dddd, mmmm d, yyyy";
    if (order == "DMY")
        return separator == '.' ? "dddd, d. mmmm yyyy" : "dddd, d mmmm yyyy";
    if (order == "YMD")
        return "dddd, yyyy mmmm d";
    return std::nullopt;
}

struct HourStyle {
    int iTime;
    int iTLZero;
};

// From the first hour of a time format: %H and %k count to 24, %I and %l to 12; %H and %I
// have a leading zero unless a "-" or "_" flag drops it, %k and %l only with a "0" flag.
std::optional<HourStyle> HourStyleOf(const std::vector<FormatPiece>& pieces) {
    for (const FormatPiece& piece : pieces) {
        const char c = piece.conversion;
        if (c != 'H' && c != 'I' && c != 'k' && c != 'l')
            continue;
        const bool zeroPadded =
            (c == 'H' || c == 'I') ? piece.flag != '-' && piece.flag != '_' : piece.flag == '0';
        return HourStyle{c == 'H' || c == 'k' ? 1 : 0, zeroPadded ? 1 : 0};
    }
    return std::nullopt;
}

// A text of the locale in the user's codeset (UTF-8 when that is not known), cut where a
// character ends; nothing when the codeset does not have all its characters.
std::optional<ShortString> InCodeset(const std::string& utf8, const std::string& codeset) {
    if (codeset.empty())
        return CutToShortString(utf8, "UTF-8");
    const std::optional<std::string> text = Recode(utf8, "UTF-8", codeset);
    if (!text)
        return std::nullopt;
    return CutToShortString(*text, codeset);
}

// A separator of the locale as one 8-bit character: a no-break space (U+00A0, U+202F) as a
// space, any other character that is a single byte in the user's codeset as that byte;
// anything else has no counterpart.
std::optional<char> SeparatorCharOf(const std::string& text, const std::string& codeset) {
    if (text == "\xC2\xA0" || text == "\xE2\x80\xAF")
        return ' ';
    const std::optional<ShortString> local = InCodeset(text, codeset);
    if (local && local->Length() == 1)
        return (*local)[1];
    return std::nullopt;
}

bool Given(int value, int highest) {
    return value >= 0 && value <= highest;
}

// Windows's iCurrency from where the symbol stands and whether a space separates it.
std::optional<int> CurrencyFormatOf(const MonetaryLocale& money) {
    if (!Given(money.pCsPrecedes, 1) || !Given(money.pSepBySpace, 2))
        return std::nullopt;
    const bool spaced = money.pSepBySpace != 0;
    return money.pCsPrecedes ? (spaced ? 2 : 0) : (spaced ? 3 : 1);
}

// Windows's iNegCurr: rows by symbol first / spaced, columns by n_sign_posn (0 parentheses,
// 1 sign before all, 2 sign after all, 3 sign before the symbol, 4 sign after the symbol).
std::optional<int> NegativeCurrencyFormatOf(const MonetaryLocale& money) {
    if (!Given(money.nCsPrecedes, 1) || !Given(money.nSepBySpace, 2) || !Given(money.nSignPosn, 4))
        return std::nullopt;
    static const int formats[2][2][5] = {
        // symbol after the amount: "(1$)" "-1$" "1$-" "1-$" "1$-"; spaced: "(1 $)" "-1 $"
        // "1 $-" "1- $" "1 $-"
        {{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}},
        // symbol first: "($1)" "-$1" "$1-" "-$1" "$-1"; spaced: "($ 1)" "-$ 1" "$ 1-" "-$ 1"
        // "$ -1"
        {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}},
    };
    return formats[money.nCsPrecedes][money.nSepBySpace != 0 ? 1 : 0][money.nSignPosn];
}

template <class T> void Take(T& key, const std::optional<T>& value) {
    if (value)
        key = *value;
}

void MapMonetary(const MonetaryLocale& money, IntlProfile& profile) {
    if (!money.currencySymbol.empty())
        Take(profile.sCurrency, InCodeset(money.currencySymbol, profile.codeset));
    Take(profile.iCurrency, CurrencyFormatOf(money));
    Take(profile.iNegCurr, NegativeCurrencyFormatOf(money));
    if (Given(money.fracDigits, CHAR_MAX - 1))
        profile.iCurrDigits = money.fracDigits;
}

void MapNumeric(const NumericLocale& numbers, IntlProfile& profile) {
    Take(profile.sDecimal, SeparatorCharOf(numbers.decimalPoint, profile.codeset));
    Take(profile.sThousand, SeparatorCharOf(numbers.thousandsSep, profile.codeset));
}

void MapTime(const TimeLocale& time, IntlProfile& profile) {
    const std::vector<FormatPiece> date = PiecesOf(time.dateFormat, time.timeFormatAmPm);
    Take(profile.sDate, SeparatorIn(date));
    if (const std::optional<std::string> picture = DatePictureOf(date))
        Take(profile.sShortDate, InCodeset(*picture, profile.codeset));
    if (const std::optional<std::string> picture = LongDatePictureOf(date, profile.sDate))
        profile.sLongDate = *picture;

    const std::vector<FormatPiece> clock = PiecesOf(time.timeFormat, time.timeFormatAmPm);
    Take(profile.sTime, SeparatorIn(clock));
    if (const std::optional<HourStyle> hours = HourStyleOf(clock)) {
        profile.iTime = hours->iTime;
        profile.iTLZero = hours->iTLZero;
    }
    Take(profile.s1159, InCodeset(time.amString, profile.codeset));
    Take(profile.s2359, InCodeset(time.pmString, profile.codeset));
}

} // namespace

IntlProfile IntlProfileOf(const UserLocale& locale) {
    IntlProfile profile;
    profile.codeset = locale.codeset;
    if (locale.monetary)
        MapMonetary(*locale.monetary, profile);
    if (locale.numeric)
        MapNumeric(*locale.numeric, profile);
    if (locale.time)
        MapTime(*locale.time, profile);
    return profile;
}

} // namespace oriel
