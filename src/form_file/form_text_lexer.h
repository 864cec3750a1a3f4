// The tokens of form text: names, integers, floating-point numbers, strings (quoted parts
// and #nn character codes run together) and symbols, each with its line and column.
#pragma once

#include "form_file/form_container.h"
#include "form_file/form_extended.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace oriel {

struct FormToken {
    enum class Kind { EndOfText, Name, Integer, Float, String, Symbol };

    Kind kind = Kind::EndOfText;
    std::string text; // a name, the characters of a string, the digits of a number, a symbol
    // A string with a character code above 127, for the later generation: its UTF-16 code
    // units, each quoted character one unit.
    bool wide = false;
    std::u16string units;
    std::int64_t integer = 0;
    Extended80 number;
    int line = 1;
    int column = 1;

    bool IsSymbol(char symbol) const { return kind == Kind::Symbol && text[0] == symbol; }
    // How a message shows the token: "Left", 12, a string, the end of the text.
    std::string Shown() const;
};

// Raises EFormSyntaxError for a character that starts no token, an unterminated string, a
// character code or a number out of the generation's range: for the original generation an
// integer of 32 bits (hex digits give its 32 bits) and a code up to 255; for the later one an
// integer of 64 bits (beyond 63, its 64 bits, as Free Pascal reads them) and a code up to
// 65535. A number right followed by s, c or d (single, currency, date) is a floating-point
// number.
class FormLexer {
public:
    FormLexer(std::string_view text, FormGeneration generation)
        : text_(text), generation_(generation) {}

    FormToken Next();
    // The bytes of binary data, read right after its "{" (at line, column) up to and with
    // the closing "}": pairs of hex digits, white space between them ignored.
    std::string BinaryData(int line, int column);
    // How far into the text the lexer has read; nothing before is read again.
    std::size_t Position() const { return position_; }

private:
    bool AtEnd() const { return position_ >= text_.size(); }
    char Current() const { return text_[position_]; }
    char At(std::size_t offset) const {
        return position_ + offset < text_.size() ? text_[position_ + offset] : '\0';
    }
    // Moves over count characters within a line: any but white space, which SkipWhiteSpace
    // passes with its line breaks.
    void Pass(std::size_t count = 1) {
        position_ += count;
        column_ += static_cast<int>(count);
    }
    void SkipWhiteSpace();
    [[noreturn]] void Fail(const std::string& problem) const;

    void ReadName(FormToken& token);
    void ReadNumber(FormToken& token);
    void ReadString(FormToken& token);
    [[noreturn]] void OutOfRange(const FormToken& token, bool laterHolds) const;
    void CharacterCode(FormToken& token, std::uint32_t code, std::string_view shown, int line,
                       int column) const;

    std::string_view text_;
    FormGeneration generation_;
    std::size_t position_ = 0;
    int line_ = 1;
    int column_ = 1;
};

} // namespace oriel
