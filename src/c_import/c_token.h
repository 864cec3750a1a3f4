// The tokens of C source text, as the preprocessor and the declaration parser see them.
#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace oriel::c_import {

enum class TokenKind { Identifier, Number, String, Character, Punctuator, Placemarker };

struct Token {
    TokenKind kind = TokenKind::Punctuator;
    std::string text;
    int file = 0; // index into the preprocessor's file table
    int line = 1;
    int column = 1;
    bool lineStart = false;     // first token of its line in the file
    bool spaceBefore = false;   // white space (or a comment) before it
    bool pasteOperator = false; // a ## of a macro body, not one that came from an argument
    // The macros whose expansion produced this token: they are not expanded again in it.
    std::shared_ptr<const std::set<std::string>> hidden;

    bool Is(std::string_view punctuator) const {
        return kind == TokenKind::Punctuator && text == punctuator;
    }
    bool IsIdentifier(std::string_view name) const {
        return kind == TokenKind::Identifier && text == name;
    }
    bool Hides(const std::string& macro) const { return hidden && hidden->count(macro) != 0; }
};

// A fault in the source, where it was found.
class SourceError : public std::runtime_error {
public:
    SourceError(std::string place, const std::string& message)
        : std::runtime_error(place + ": " + message), place_(std::move(place)) {}
    const std::string& Place() const { return place_; }

private:
    std::string place_;
};

// The tokens of a whole file (or of a pasted token's text); `fileName` names it in errors.
std::vector<Token> Tokenize(std::string_view text, int file, const std::string& fileName);

} // namespace oriel::c_import
