#include "c_import/c_token.h"

#include "platform/ascii_characters.h"

#include <array>
#include <tuple>
#include <utility>

namespace oriel::c_import {
namespace {

// The punctuators, longest first so the first match is the longest.
constexpr std::array<std::string_view, 48> Punctuators = {
    "%:%:", "...", "<<=", ">>=", "->", "++", "--", "<<", ">>", "<=", ">=", "==",
    "!=",   "&&",  "||",  "*=",  "/=", "%=", "+=", "-=", "&=", "^=", "|=", "##",
    "<:",   ":>",  "<%",  "%>",  "%:", "[",  "]",  "(",  ")",  "{",  "}",  ".",
    "&",    "*",   "+",   "-",   "~",  "!",  "/",  "%",  "<",  ">",  "^",  "|"};

// The text with every backslash-newline removed, and where its lines start: each physical line's
// first character, after a newline or a backslash-newline, has its line number there.
struct SplicedText {
    struct LineStart {
        std::size_t at; // offset in the spliced text
        int line;
    };
    std::string text;
    std::vector<LineStart> lineStarts;

    // The line and column of the character at `at`, from the line start `hint` on (the last
    // one found, for positions that only grow); `hint` becomes the line start found.
    std::pair<int, int> Place(std::size_t at, std::size_t& hint) const {
        if (hint >= lineStarts.size() || lineStarts[hint].at > at)
            hint = 0;
        while (hint + 1 < lineStarts.size() && lineStarts[hint + 1].at <= at)
            ++hint;
        return {lineStarts[hint].line, static_cast<int>(at - lineStarts[hint].at) + 1};
    }
};

SplicedText Splice(std::string_view source) {
    SplicedText spliced;
    spliced.text.reserve(source.size());
    int line = 1;
    spliced.lineStarts.push_back({0, 1});
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\\' && i + 1 < source.size() &&
            (source[i + 1] == '\n' ||
             (source[i + 1] == '\r' && i + 2 < source.size() && source[i + 2] == '\n'))) {
            i += source[i + 1] == '\r' ? 2 : 1;
            spliced.lineStarts.push_back({spliced.text.size(), ++line});
            continue;
        }
        if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n')
            continue;
        spliced.text.push_back(c);
        if (c == '\n')
            spliced.lineStarts.push_back({spliced.text.size(), ++line});
    }
    return spliced;
}

// The punctuator a digraph stands for; any other spelling is itself.
std::string_view DigraphMeaning(std::string_view spelling) {
    static constexpr std::pair<std::string_view, std::string_view> Digraphs[] = {
        {"<:", "["}, {":>", "]"}, {"<%", "{"}, {"%>", "}"}, {"%:", "#"}, {"%:%:", "##"}};
    for (const auto& [digraph, meaning] : Digraphs)
        if (spelling == digraph)
            return meaning;
    return spelling;
}

bool IdentifierStart(char c) {
    return IsAsciiLetter(c) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}
bool IdentifierPart(char c) {
    return IdentifierStart(c) || IsAsciiDigit(c);
}

// The length of a quoted literal starting at `start` (at its opening quote).
std::size_t QuotedLength(const std::string& text, std::size_t start, char quote) {
    // Returns 0 when the line or the text ends before the closing quote. A found literal counts
    // both quotes, so its length is at least 2 and cannot be mistaken for failure.
    std::size_t i = start + 1;
    while (i < text.size() && text[i] != quote && text[i] != '\n') {
        // Steps over the escaped character, so \" does not end the literal.
        if (text[i] == '\\' && i + 1 < text.size())
            ++i;
        ++i;
    }
    if (i >= text.size() || text[i] != quote)
        return 0;
    return i + 1 - start;
}

} // namespace

std::vector<Token> Tokenize(std::string_view source, int file, const std::string& fileName) {
    const SplicedText spliced = Splice(source);
    const std::string& text = spliced.text;
    std::vector<Token> tokens;
    bool lineStart = true;
    bool spaceBefore = false;
    std::size_t i = 0;
    std::size_t lineHint = 0;
    auto place = [&](std::size_t at) {
        std::size_t hint = 0;
        const auto [line, column] = spliced.Place(at, hint);
        return fileName + ":" + std::to_string(line) + ":" + std::to_string(column);
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            lineStart = true;
            spaceBefore = false;
            ++i;
            continue;
        }
        if (IsAsciiSpace(c)) {
            spaceBefore = true;
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            spaceBefore = true;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string::npos)
                throw SourceError(place(i), "unterminated comment");
            i = end + 2;
            spaceBefore = true;
            continue;
        }
        Token token;
        token.file = file;
        std::tie(token.line, token.column) = spliced.Place(i, lineHint);
        token.lineStart = lineStart;
        token.spaceBefore = spaceBefore;
        lineStart = false;
        spaceBefore = false;
        std::size_t length = 0;
        if (IdentifierStart(c)) {
            while (i + length < text.size() && IdentifierPart(text[i + length]))
                ++length;
            // An encoding prefix makes a wide or Unicode string or character literal.
            const std::string_view word(text.data() + i, length);
            const char next = i + length < text.size() ? text[i + length] : '\0';
            if ((next == '"' || next == '\'') &&
                (word == "L" || word == "u" || word == "U" || word == "u8")) {
                const std::size_t quoted = QuotedLength(text, i + length, next);
                if (quoted == 0)
                    throw SourceError(place(i), "unterminated literal");
                length += quoted;
                token.kind = next == '"' ? TokenKind::String : TokenKind::Character;
            } else {
                token.kind = TokenKind::Identifier;
            }
        } else if (IsAsciiDigit(c) ||
                   (c == '.' && i + 1 < text.size() && IsAsciiDigit(text[i + 1]))) {
            // A preprocessing number: digits, letters, dots and signed exponents.
            length = 1;
            while (i + length < text.size()) {
                const char d = text[i + length];
                const char before = text[i + length - 1];
                if ((d == '+' || d == '-') &&
                    (before == 'e' || before == 'E' || before == 'p' || before == 'P'))
                    ++length;
                else if (IdentifierPart(d) || d == '.' || d == '\'')
                    ++length;
                else
                    break;
            }
            token.kind = TokenKind::Number;
        } else if (c == '"' || c == '\'') {
            length = QuotedLength(text, i, c);
            if (length == 0) {
                // A lone quote is kept as a punctuator for the parser to refuse; the
                // preprocessor may skip it in a branch not taken.
                length = 1;
                token.kind = TokenKind::Punctuator;
            } else {
                token.kind = c == '"' ? TokenKind::String : TokenKind::Character;
            }
        } else {
            token.kind = TokenKind::Punctuator;
            for (std::string_view punctuator : Punctuators)
                if (punctuator[0] == c && text.compare(i, punctuator.size(), punctuator) == 0) {
                    length = punctuator.size();
                    break;
                }
            if (length == 0)
                length = 1; // one of ?:;=,# or a stray character
        }
        const std::string_view spelling(text.data() + i, length);
        token.text = token.kind == TokenKind::Punctuator ? DigraphMeaning(spelling) : spelling;
        tokens.push_back(std::move(token));
        i += length;
    }
    return tokens;
}

} // namespace oriel::c_import
