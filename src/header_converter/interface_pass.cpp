#include "header_converter/interface_pass.h"

#include "header_converter/declaration_marks.h"
#include "header_converter/type_text.h"
#include "platform/ascii_characters.h"

namespace oriel {

namespace {

void ReplaceDoubleQuotes(ShortString& text) {
    for (int i = 1; i <= text.Length(); ++i)
        if (text[i] == '"')
            text[i] = '\'';
}

} // namespace

void ApplyConstantRule(ShortString& text) {
    if (!Pos(";", text))
        return;
    // The ";" after the first word of the value goes.
    Delete(text, Pos(";", text), 1);
    // The ";" ends the value: before a trailing comment, else at the end.
    if (const int comment = Pos("{", text))
        Insert(";", text, comment - 1);
    else
        text += ';';
    // No blanks before the ";".
    for (int semicolon = Pos(";", text); semicolon > 1 && text[semicolon - 1] == ' '; --semicolon)
        Delete(text, semicolon - 1, 1);
}

bool InterfacePass::BeginsWith(const ShortString& text, char c) {
    return !text.Empty() && text[1] == c;
}

bool InterfacePass::IsConstantLine(const ShortString& line) {
    return line.Length() >= 2 && line[1] == '{' && line[2] == '}';
}

void InterfacePass::WriteCleanedPascalType(const ShortString& type) {
    unit_.Write(types_.Parameter(type));
}

void InterfacePass::Run() {
    ShortString line;
    while (!intermediate_.Eof() && intermediate_.ReadLine(line))
        TranslateLine(line);
}

ShortString InterfacePass::NextLine(bool clean) {
    ShortString line;
    if (!intermediate_.ReadLine(line))
        return ShortString();
    if (clean)
        NormalizeText(line);
    return line;
}

void InterfacePass::TranslateLine(ShortString line) {
    // Clean; an empty line stays empty.
    NormalizeText(line);
    if (line.Empty()) {
        unit_.EndLine();
        return;
    }

    // Directives, comments and constants.
    if (BeginsWith(line, '{')) {
        if (IsConstantLine(line)) {
            Delete(line, 1, 3);
            ApplyConstantRule(line);
            ReplaceDoubleQuotes(line);
        }
        unit_.WriteLine(line);
        return;
    }

    // Classification.
    const DeclarationMarks marks = FindDeclarationMarks(line);
    int t = marks.typedefWord;
    if (t == 0) {
        t = marks.structWord;
        if (marks.parenthesis > 0 && marks.parenthesis <= t)
            t = 0;
    }
    if (t == 0)
        t = marks.unionWord;
    if (t == 0)
        t = marks.enumWord;

    if (t > 0 && (marks.structWord || marks.unionWord))
        TranslateRecord(line);
    else if (t > 0 && marks.enumWord)
        TranslateEnumeration(line);
    else if (t > 0)
        TranslateTypeAlias(line);
    else if (marks.parenthesis)
        prototypes_.Translate(line, intermediate_, UnitPass::Interface);
}

void InterfacePass::TranslateTypeAlias(const ShortString& line) {
    // Without a ";" the line is kept as a comment.
    const int q = Pos(";", line);
    if (q == 0) {
        unit_.Write("{{{ ");
        unit_.Write(line);
        unit_.WriteLine(" }");
        return;
    }

    // The new name stands before the ";".
    int stop = q - 1;
    while (stop >= 1 && IsIdentifierChar(line[stop]))
        --stop;
    unit_.Write("Type ");
    unit_.Write(Copy(line, stop + 1, q - stop - 1));
    unit_.Write(" = ");

    // What follows the ";", cleaned.
    ShortString rest = Copy(line, q + 1, ShortString::MaxLength);
    NormalizeText(rest);

    // The type before the name.
    ShortString type = Copy(line, 1, stop);
    if (const int typedefWord = Pos("typedef ", type))
        Delete(type, 1, typedefWord + 7);
    WriteCleanedPascalType(type);

    // The ";", and what followed it as a comment.
    unit_.Write(";");
    if (!rest.Empty()) {
        unit_.Write("{ ");
        unit_.Write(rest);
        unit_.Write(" }");
    }
    unit_.EndLine();
}

} // namespace oriel
