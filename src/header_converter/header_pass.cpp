/*
 * Turns C header lines into intermediate lines that can be told apart by their first characters,
 * such as "{$" for directives and "{}" for constants. A cleaned line goes to the preprocessor side
 * if it holds a "#", else to the code side. Code is written without ending the intermediate line,
 * so a declaration spread over several header lines comes together until something such as a ";",
 * a brace or an empty line ends it. An open block comment is carried from line to line in
 * state_.InComment.
 */
#include "header_converter/header_pass.h"

#include "header_converter/type_text.h"
#include "platform/ascii_characters.h"
#include "platform/byte_scan.h"

#include <cstring>

namespace oriel {

namespace {

// The directive word counts only when its first occurrence starts at the "#".
bool WordAt(const char* word, const ShortString& line, int hash) {
    return Pos(word, line) == hash;
}

// The text after the directive word, cleaned.
ShortString Operand(const char* word, const ShortString& line, int hash) {
    ShortString operand = Copy(line, hash + static_cast<int>(std::char_traits<char>::length(word)),
                               ShortString::MaxLength);
    NormalizeText(operand);
    return operand;
}

void DeleteFirst(char c, ShortString& text) {
    if (const int at = Pos(ShortString(c), text))
        Delete(text, at, 1);
}

// "(X)" after "defined" becomes "X".
void DropDefinedParentheses(ShortString& operand) {
    if (!operand.Empty() && operand[1] == '(') {
        Delete(operand, 1, 1);
        NormalizeText(operand);
        DeleteFirst(')', operand);
    }
}

bool IsSuffixLetter(char c) {
    return c == 'F' || c == 'L' || c == 'U' || c == 'f' || c == 'l' || c == 'u';
}

bool IsDigitOrHexCapital(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void ReplaceAll(ShortString& text, const char* word, const char* replacement) {
    const int n = static_cast<int>(std::char_traits<char>::length(word));
    // Each search starts again from the left, so the blank that ends one replacement can begin the
    // next word: " PTR PTR " becomes " * PTR ", then " * * ". The loop ends because no replacement
    // contains its word.
    while (const int at = Pos(word, text)) {
        Delete(text, at, n);
        Insert(replacement, text, at);
    }
}

} // namespace

void TabsToBlanks(ShortString& text) {
    char* const end = text.Data() + text.Length();
    for (char* tab = text.Data(); (tab = static_cast<char*>(std::memchr(tab, '\t', end - tab)));)
        *tab++ = ' ';
}

void SplitPointerWords(ShortString& text) {
    // The words need a "T", the pairs a star.
    if (text.View().find('T') != std::string_view::npos) {
        ReplaceAll(text, " PTR ", " * ");
        ReplaceAll(text, " STR ", " * ");
    }
    // In Pascal "(*" opens a comment and "*)" closes one, so a blank must part them. It also
    // breaks the pair, which ends each loop.
    if (text.View().find('*') != std::string_view::npos) {
        while (const int at = Pos("(*", text))
            Insert(" ", text, at + 1);
        while (const int at = Pos("*)", text))
            Insert(" ", text, at + 1);
    }
}

void HeaderPass::Run(LineSource& header) {
    ShortString line;
    while (header.ReadLine(line))
        TranslateLine(line);
}

void HeaderPass::TranslateLine(ShortString line) {
    // Tabs go first, since the pointer words are recognised only between blanks.
    TabsToBlanks(line);
    SplitPointerWords(line);
    NormalizeText(line);
    if (line.Empty()) {
        // An empty header line ends whatever code is still open on the intermediate line.
        intermediate_.EndLine();
        return;
    }
    if (const int hash = Pos("#", line))
        TranslatePreprocessorLine(line, hash);
    else
        TranslateCodeLine(line);
}

void HeaderPass::EmitLine(std::string_view a, std::string_view b, std::string_view c) {
    intermediate_.Write(a);
    intermediate_.Write(b);
    intermediate_.Write(c);
    intermediate_.EndLine();
}

void HeaderPass::TranslatePreprocessorLine(const ShortString& line, int hash) {
    if (WordAt("#include", line, hash)) {
        EmitLine("{$INCLUDE ", Operand("#include", line, hash).View(), "}");
    } else if (WordAt("#if", line, hash)) {
        TranslateIf(line, hash);
    } else if (WordAt("#else", line, hash) ||
               (WordAt("#elif", line, hash) && !Pos("#else", line))) {
        TranslateElse(line, hash);
    } else if (WordAt("#endif", line, hash)) {
        const ShortString operand = Operand("#endif", line, hash);
        if (operand.Empty())
            EmitLine("{$ENDIF}");
        else
            EmitLine("{$ENDIF ", operand.View(), "}");
    } else if (WordAt("#define", line, hash)) {
        TranslateDefine(line, hash);
    } else {
        EmitLine("{ ", line.View(), " }");
    }
}

void HeaderPass::TranslateIf(const ShortString& line, int hash) {
    // The plain "#if" branch stands last, because that word also matches the start of every form
    // above it.
    if (WordAt("#ifdef", line, hash)) {
        EmitLine("{$IFDEF ", Operand("#ifdef", line, hash).View(), "}");
    } else if (WordAt("#ifndef", line, hash)) {
        EmitLine("{$IFNDEF ", Operand("#ifndef", line, hash).View(), "}");
    } else if (WordAt("#if defined", line, hash)) {
        ShortString operand = Operand("#if defined", line, hash);
        DropDefinedParentheses(operand);
        EmitLine("{$IFDEF ", operand.View(), "}");
    } else if (WordAt("#if !defined", line, hash)) {
        ShortString operand = Operand("#if !defined", line, hash);
        DropDefinedParentheses(operand);
        EmitLine("{$IFNDEF ", operand.View(), "}");
    } else {
        EmitLine("{$IFDEF ", Operand("#if", line, hash).View(), "}");
    }
}

void HeaderPass::TranslateElse(const ShortString& line, int hash) {
    // "#else" and "#elif" both have five characters.
    ShortString operand = Operand("#else", line, hash);
    // The negated form is looked for first, because "defined(" is found inside it too and removing
    // just that would leave the "!" behind.
    if (const int negated = Pos("!defined(", operand)) {
        Delete(operand, negated, 9);
        DeleteFirst(')', operand);
        NormalizeText(operand);
    } else if (const int defined = Pos("defined(", operand)) {
        Delete(operand, defined, 8);
        DeleteFirst(')', operand);
        NormalizeText(operand);
    }
    if (operand.Empty())
        EmitLine("{$ELSE}");
    else
        EmitLine("{$ELSE ", operand.View(), "}");
}

// Each step relies on the layout left by the one before. "#define MAX 0x10L // top" passes through
// "MAX=0x10L // top", "MAX=$10L // top", "MAX=$10L; // top" and "MAX=$10; // top", and comes out
// as "{} Const MAX = $10; {// top}".
void HeaderPass::TranslateDefine(const ShortString& line, int hash) {
    ShortString text = Operand("#define", line, hash);
    if (!Pos(" ", text)) {
        EmitLine("{$DEFINE ", text.View(), "}");
        return;
    }

    // Name and value joined by "=".
    const int equals = Pos(" ", text);
    // The whole run of blanks goes, so that equals + 1 is the first character of the value in the
    // steps below.
    while (equals <= text.Length() && text[equals] == ' ')
        Delete(text, equals, 1);
    Insert("=", text, equals);

    // Hexadecimal constants take the Pascal form.
    if (equals + 2 <= text.Length() && text[equals + 1] == '0' &&
        (text[equals + 2] == 'X' || text[equals + 2] == 'x')) {
        Delete(text, equals + 2, 1);
        text[equals + 1] = '$';
    }

    // A ";" after the first word of the value.
    int semicolon = Pos(" ", text);
    if (semicolon == 0)
        semicolon = text.Length() + 1;
    Insert(";", text, semicolon);

    // At most one suffix letter goes; in a hexadecimal value "F" and "f" are digits.
    const bool hexadecimal = equals + 1 <= text.Length() && text[equals + 1] == '$';
    for (int i = equals + 1; i < semicolon && i < text.Length(); ++i) {
        const char c = text[i];
        if (!IsSuffixLetter(c) || (hexadecimal && (c == 'F' || c == 'f')))
            continue;
        // The letter must also end its word: "10L" becomes "10". Deleting it moves the ";" one
        // place left, but the loop stops here, so the old semicolon position is not used again.
        if (IsDigitOrHexCapital(text[i - 1]) && !IsAsciiLetterOrDigit(text[i + 1])) {
            Delete(text, i, 1);
            break;
        }
    }

    // A trailing comment in braces.
    int comment = Pos("//", text);
    const int blockComment = Pos("/*", text);
    if (comment > 0 && blockComment > 0 && blockComment < comment)
        comment = blockComment;
    if (comment == 0)
        comment = blockComment;
    if (comment > 0) {
        Insert("{", text, comment);
        text += '}';
    }

    // Blanks around the first "=".
    const int firstEquals = Pos("=", text);
    // The right-hand blank goes in first, so firstEquals still points at the "=".
    Insert(" ", text, firstEquals + 1);
    Insert(" ", text, firstEquals);

    // The constant, marked for the interface pass.
    EmitLine("{} Const ", text.View());
}

void HeaderPass::TranslateCodeLine(ShortString line) {
    // A line comment on a line of its own is kept.
    if (Copy(line, 1, 2) == "//") {
        EmitLine("{/", line.View(), " }");
        return;
    }
    // A line comment after code is dropped.
    if (const int lineComment = Pos("//", line))
        line.SetLength(lineComment - 1);

    while (!line.Empty()) {
        if (!state_.InComment) {
            const int open = Pos("/*", line);
            if (open == 1) {
                line[2] = '/';
                EmitLine("{+", line.View(), " }");
                state_.InComment = Pos("*/", line) == 0;
                line = ShortString();
            } else if (open > 1) {
                AppendCode(Copy(line, 1, open - 1));
                line = Copy(line, open + 2, ShortString::MaxLength);
                state_.InComment = true;
            } else {
                break;
            }
        } else {
            const int close = Pos("*/", line);
            // EmitLine ends the intermediate line, so a comment is written here only when nothing
            // follows it; one with code behind it is dropped and the declaration goes on unbroken.
            if (close > 0 && line.Length() > 1 && close == line.Length() - 1) {
                line.SetLength(line.Length() - 2);
                EmitLine("{=", line.View(), " }");
                state_.InComment = false;
                line = ShortString();
            } else if (close > 0) {
                line = Copy(line, close + 2, ShortString::MaxLength);
                state_.InComment = false;
            } else {
                break;
            }
        }
    }

    if (!state_.InComment) {
        AppendCode(line);
        // The blank stands for the header's line break, so the last word here and the first of the
        // next line do not run together.
        if (!line.Empty())
            intermediate_.Write(" ");
    } else if (!line.Empty()) {
        EmitLine("{-", line.View(), " }");
    }
}

void HeaderPass::AppendCode(const ShortString& code) {
    const std::string_view text = code.View();
    std::size_t start = 0;
    // "struct A { int b;" gives the lines "struct A {" and " int b;". What follows the last mark
    // stays open for the next call; when nothing does, start equals the size, for which substr
    // returns an empty piece.
    for (std::size_t end; (end = FindFirstAmong<';', '{', '}'>(text, start)) != text.npos;
         start = end + 1) {
        intermediate_.Write(text.substr(start, end + 1 - start));
        intermediate_.EndLine();
    }
    intermediate_.Write(text.substr(start));
}

} // namespace oriel
