/*
 * Splits form text into tokens on demand, keeping a position with its line and column, so that the
 * text is read once from front to back. Next skips white space, notes where the token starts and
 * picks a reader by the first character. Binary data goes another way: having just received "{",
 * the caller calls BinaryData before asking for another token, or the hex digits would come out as
 * numbers and names. The generation sets the limits of integers and character codes, and whether a
 * string may turn into UTF-16 units. Faults leave as EFormSyntaxError with their line and column.
 */
#include "form_file/form_text_lexer.h"

#include "form_file/form_decimal.h"
#include "form_file/form_errors.h"
#include "form_file/form_hex_digits.h"
#include "platform/ascii_characters.h"

#include <algorithm>
#include <limits>

namespace oriel {

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// A character as a message shows it: "x", or #nn when it is not printable.
std::string ShownCharacter(char c) {
    // Through unsigned char, as a plain char may be negative: the byte 0xE9 shows as #233, not
    // #-23.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 126)
        return "#" + std::to_string(code);
    return "\"" + std::string(1, c) + "\"";
}

} // namespace

// A number shows as it was written, with its "$" or type letter; a string shows without its
// characters.
std::string FormToken::Shown() const {
    switch (kind) {
    case Kind::EndOfText:
        return "the end of the text";
    case Kind::Name:
    case Kind::Symbol:
        return "\"" + text + "\"";
    case Kind::Integer:
    case Kind::Float:
        return text;
    case Kind::String:
        return "a string";
    }
    return text;
}

void FormLexer::SkipWhiteSpace() {
    // Kept in locals while the characters are read, so that the compiler need not take each
    // read character for one that might change them.
    std::size_t position = position_;
    int line = line_;
    int column = column_;
    // The CR of a CR LF falls to the white space branch and adds a column, which the LF then
    // resets. A CR on its own, also as the last character, breaks the line itself, so all three
    // kinds of line end count alike.
    for (; position < text_.size(); ++position) {
        const char c = text_[position];
        if (c == ' ') { // the common case first
            ++column;
        } else if (c == '\n' ||
                   (c == '\r' && (position + 1 == text_.size() || text_[position + 1] != '\n'))) {
            ++line; // CR LF is one line break, at its LF
            column = 1;
        } else if (IsWhiteSpace(c)) {
            ++column;
        } else {
            break;
        }
    }
    position_ = position;
    line_ = line;
    column_ = column;
}

// Reports the current position, not the start of the token: for "#x" that is the x. Faults of a
// whole token or string part throw with the place where it began instead.
void FormLexer::Fail(const std::string& problem) const {
    throw EFormSyntaxError(line_, column_, problem);
}

FormToken FormLexer::Next() {
    SkipWhiteSpace();
    FormToken token;
    // Taken after the white space and before a reader moves on, so that the place is the token's
    // first character. At the end of the text the token keeps its default kind, EndOfText, however
    // often Next is called.
    token.line = line_;
    token.column = column_;
    if (AtEnd())
        return token;
    const char c = Current();
    // A "-" needs a digit right after it, so "-$10" is refused at its "-". A number has no leading
    // "+": "+5" gives the symbol "+" and then 5.
    if (IsIdentifierStart(c)) {
        ReadName(token);
    } else if (IsAsciiDigit(c) || c == '$' || (c == '-' && IsAsciiDigit(At(1)))) {
        ReadNumber(token);
    } else if (c == '\'' || c == '#') {
        ReadString(token);
    } else if (std::string_view("=:.,+[](){}<>").find(c) != std::string_view::npos) {
        token.kind = FormToken::Kind::Symbol;
        token.text = std::string(1, c);
        Pass();
    } else {
        Fail("Unexpected character " + ShownCharacter(c));
    }
    return token;
}

void FormLexer::ReadName(FormToken& token) {
    token.kind = FormToken::Kind::Name;
    const std::size_t start = position_;
    while (!AtEnd() && (IsIdentifierChar(Current())))
        Pass();
    token.text.assign(text_.substr(start, position_ - start));
}

// For the original generation, a number a later IDE's stream holds says which --format does.
void FormLexer::OutOfRange(const FormToken& token, bool laterHolds) const {
    // The message quotes token.text, so ReadNumber fills it before calling this. The place is the
    // token's own, since the lexer has moved past the number by then.
    std::string problem = "The number " + token.text + " is out of range";
    if (laterHolds && generation_ == FormGeneration::Original)
        problem += " of a 16-bit form file's 32-bit integers; --format 32 or --format stream "
                   "writes it";
    throw EFormSyntaxError(token.line, token.column, problem);
}

void FormLexer::ReadNumber(FormToken& token) {
    const std::size_t start = position_;
    const bool original = generation_ == FormGeneration::Original;
    constexpr std::uint64_t Beyond64 = ~std::uint64_t{0};
    if (Current() == '$') { // hexadecimal: the 32 bits of an integer, or 64 for the later IDEs
        Pass();
        if (AtEnd() || !IsHexDigit(Current()))
            Fail("Expected a hex digit after \"$\"");
        std::uint64_t value = 0;
        bool beyond64 = false;
        while (!AtEnd() && IsHexDigit(Current())) {
            // The shift below drops the top four bits, so they are tested first. Leading zeros do
            // no harm; a seventeenth digit after a nonzero one sets the flag, which then stays
            // set.
            beyond64 = beyond64 || value >> 60 != 0;
            value = (value << 4) | static_cast<std::uint64_t>(HexDigitValue(Current()));
            Pass();
        }
        token.kind = FormToken::Kind::Integer;
        token.text.assign(text_.substr(start, position_ - start));
        if (beyond64)
            OutOfRange(token, false);
        if (original && value > std::numeric_limits<std::uint32_t>::max())
            OutOfRange(token, true);
        // $FFFFFFFF becomes -1 for the original generation and stays 4294967295 for the later one,
        // where sixteen F digits give -1.
        token.integer = original ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value))
                                 : static_cast<std::int64_t>(value);
        return;
    }

    if (Current() == '-')
        Pass();
    while (!AtEnd() && IsAsciiDigit(Current()))
        Pass();
    bool isFloat = false;
    // A "." belongs to the number only with a digit after it: "5." gives the integer 5 and the
    // symbol ".".
    if (!AtEnd() && Current() == '.' && IsAsciiDigit(At(1))) {
        isFloat = true;
        Pass();
        while (!AtEnd() && IsAsciiDigit(Current()))
            Pass();
    }
    // The exponent too needs a digit, after its sign if it has one: "1e-3" is one number, while
    // "5e" gives the integer 5 and the name "e".
    if (!AtEnd() && (Current() == 'E' || Current() == 'e') &&
        (IsAsciiDigit(At(1)) || ((At(1) == '+' || At(1) == '-') && IsAsciiDigit(At(2))))) {
        isFloat = true;
        Pass();
        if (Current() == '+' || Current() == '-')
            Pass();
        while (!AtEnd() && IsAsciiDigit(Current()))
            Pass();
    }
    const std::size_t digitsEnd = position_;
    // The letter must end the word: "12d" is the number 12, "12days" the integer 12 and the name
    // "days". It stays in token.text, but ParseExtended gets the characters up to digitsEnd, "1.5"
    // for "1.5s".
    if (!AtEnd() && std::string_view("sScCdD").find(Current()) != std::string_view::npos &&
        !IsIdentifierChar(At(1))) {
        isFloat = true; // a single, currency or date value, read as any number
        Pass();
    }
    token.text.assign(text_.substr(start, position_ - start));

    if (isFloat) {
        token.kind = FormToken::Kind::Float;
        const DecimalResult result = ParseExtended(text_.substr(start, digitsEnd - start));
        if (result.status != DecimalStatus::Done)
            OutOfRange(token, false);
        token.number = result.value;
        return;
    }
    token.kind = FormToken::Kind::Integer;
    std::uint64_t magnitude = 0;
    const bool negative = token.text[0] == '-';
    for (std::size_t i = negative ? 1 : 0; i < token.text.size(); ++i) {
        const auto digit = static_cast<std::uint64_t>(token.text[i] - '0');
        // Tested before multiplying, so that magnitude * 10 + digit cannot wrap. With
        // 1844674407370955161 read so far, a 5 still fits 64 bits, and a 6 gives a limit of
        // 1844674407370955160 and is refused.
        if (magnitude > (Beyond64 - digit) / 10)
            OutOfRange(token, false);
        magnitude = magnitude * 10 + digit;
    }
    const std::uint64_t lowest = std::uint64_t{1} << 63; // the magnitude of the lowest int64
    if (negative && magnitude > lowest)
        OutOfRange(token, false);
    // Negated as an unsigned number, since the magnitude of the lowest int64 has no positive int64
    // to negate. A positive number beyond 63 bits wraps: 18446744073709551615 becomes -1.
    const std::int64_t value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    // The negative side reaches one further: -2147483648 passes and 2147483648 does not.
    if (original && (negative ? magnitude > std::uint64_t{1} << 31
                              : magnitude > std::numeric_limits<std::int32_t>::max()))
        OutOfRange(token, true);
    token.integer = value;
}

// Appends the character of a #nn code: a byte, or for the later generation beyond 127 a
// UTF-16 code unit that makes the string wide.
void FormLexer::CharacterCode(FormToken& token, std::uint32_t code, std::string_view shown,
                              int line, int column) const {
    if (generation_ == FormGeneration::Original) {
        if (code > 255)
            throw EFormSyntaxError(line, column,
                                   "A character code is greater than 255 (" + std::string(shown) +
                                       "), which a 16-bit form file cannot hold; --format 32 or "
                                       "--format stream writes it in a wide string");
        token.text += static_cast<char>(code);
        return;
    }
    if (code > 0xFFFF)
        throw EFormSyntaxError(
            line, column, "A character code is greater than 65535 (" + std::string(shown) + ")");
    // A string turns wide once and stays so; what was read before moves from text to units. In
    // 'a'#233'b' the "a" is moved, 233 is added as a unit and "b" follows into units, leaving text
    // empty.
    if (code > 127 && !token.wide) {
        token.wide = true;
        for (const char c : token.text)
            token.units += static_cast<char16_t>(static_cast<unsigned char>(c));
        token.text.clear();
    }
    if (token.wide)
        token.units += static_cast<char16_t>(code);
    else
        token.text += static_cast<char>(code);
}

void FormLexer::ReadString(FormToken& token) {
    token.kind = FormToken::Kind::String;
    // Parts join only where they touch: 'a'#13 is one string, 'a' #13 two tokens.
    while (!AtEnd() && (Current() == '\'' || Current() == '#')) {
        const int line = line_, column = column_;
        if (Current() == '\'') {
            Pass();
            for (;;) { // up to the next quote, which a second one doubles
                const std::size_t start = position_;
                // A line break ends the run as well, so a missing quote is reported at the part it
                // belongs to and does not swallow the lines below.
                while (!AtEnd() && Current() != '\'' && Current() != '\r' && Current() != '\n')
                    Pass();
                const std::string_view quoted = text_.substr(start, position_ - start);
                if (token.wide)
                    for (const char c : quoted)
                        token.units += static_cast<char16_t>(static_cast<unsigned char>(c));
                else
                    token.text.append(quoted);
                if (AtEnd() || Current() != '\'')
                    throw EFormSyntaxError(line, column, "Unterminated string");
                Pass();
                // A quote right after the closing one stands for a quote character and the part
                // goes on. 'it''s' adds "it", then the quote, then "s"; '' adds nothing.
                if (AtEnd() || Current() != '\'')
                    break;
                if (token.wide)
                    token.units += u'\'';
                else
                    token.text += '\'';
                Pass();
            }
        } else {
            const std::size_t start = position_;
            Pass();
            std::uint32_t code = 0;
            const bool hex = !AtEnd() && Current() == '$';
            if (hex)
                Pass();
            const auto digit = hex ? IsHexDigit : IsAsciiDigit;
            if (AtEnd() || !digit(Current()))
                Fail(hex ? "Expected a hex digit after \"#$\""
                         : "Expected a character code after \"#\"");
            while (!AtEnd() && digit(Current())) {
                // Held at 65536, which is over the limit of either generation, so a long run of
                // digits cannot wrap round to a small code: unheld, 4294967297 would end as 1.
                code = std::min<std::uint32_t>(code * (hex ? 16 : 10) + HexDigitValue(Current()),
                                               0x10000);
                Pass();
            }
            CharacterCode(token, code, text_.substr(start, position_ - start), line, column);
        }
    }
}

std::string FormLexer::BinaryData(int line, int column) {
    // At most one byte for every two characters up to the closing "}" or the end of the text.
    const std::size_t close = std::min(text_.find('}', position_), text_.size());
    std::string bytes((close - position_) / 2, '\0');
    char* out = bytes.data();
    int high = -1; // the first digit of a pair read so far
    for (;;) {
        // White space may also split a pair, as high keeps its first digit across it: "4", a line
        // break and "F" give the byte 0x4F.
        SkipWhiteSpace();
        if (AtEnd())
            throw EFormSyntaxError(line, column, "Binary data is not closed by \"}\"");
        const char c = Current();
        if (c == '}') {
            if (high >= 0)
                Fail("Binary data has an odd number of hex digits");
            bytes.resize(static_cast<std::size_t>(out - bytes.data()));
            Pass();
            return bytes;
        }
        if (!IsHexDigit(c))
            Fail("Expected a hex digit or \"}\" but found " + ShownCharacter(c));
        if (high < 0) { // whole pairs at once while they run on
            const char* run = text_.data() + position_;
            // The length counts characters, two to a byte, and moves the column along with the
            // position. It is 0 when the digit here has no partner right after it; the digit then
            // waits in high for the next one.
            const std::size_t length = DecodeHexPairs(run, text_.data() + text_.size(), out) - run;
            Pass(length);
            if (length > 0)
                continue;
            high = HexDigitValue(c);
        } else {
            *out++ = static_cast<char>(high << 4 | HexDigitValue(c));
            high = -1;
        }
        Pass();
    }
}

} // namespace oriel
