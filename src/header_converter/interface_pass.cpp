#include "header_converter/interface_pass.h"

#include "header_converter/pascal_type_writer.h"
#include "header_converter/type_text.h"

#include <string>

namespace oriel {

namespace {

bool BeginsWith(const ShortString& text, char c) {
    return !text.Empty() && text[1] == c;
}

// A constant line of the intermediate file begins with "{}".
bool IsConstantLine(const ShortString& line) {
    return line.Length() >= 2 && line[1] == '{' && line[2] == '}';
}

void ReplaceDoubleQuotes(ShortString& text) {
    for (int i = 1; i <= text.Length(); ++i)
        if (text[i] == '"')
            text[i] = '\'';
}

bool IsNameCharacter(char c) {
    return IsLetterOrDigit(c) || c == '_';
}

void WriteRightAligned(TextSink& unit, int number, int width) {
    const std::string digits = std::to_string(number);
    unit.WriteBlanks(width - static_cast<int>(digits.size()));
    unit.Write(digits);
}

// The type part of a field line: up to its first comma (kept), then back to the last blank
// or star (kept).
ShortString FieldTypeText(const ShortString& line) {
    ShortString type = line;
    if (const int comma = Pos(",", type))
        type.SetLength(comma);
    while (!type.Empty() && type[type.Length()] != ' ' && type[type.Length()] != '*')
        type.SetLength(type.Length() - 1);
    return type;
}

void WriteCleanedPascalType(ShortString type, TextSink& unit) {
    NormalizeText(type);
    UpperCaseText(type);
    StripModifierWords(type);
    WritePascalType(type, false, unit);
}

} // namespace

void ApplyConstantRule(ShortString& text) {
    if (!Pos(";", text))
        return;
    // 1.
    Delete(text, Pos(";", text), 1);
    // 2.
    if (const int comment = Pos("{", text))
        Insert(";", text, comment - 1);
    else
        text += ';';
    // 3.
    for (int semicolon = Pos(";", text); semicolon > 1 && text[semicolon - 1] == ' '; --semicolon)
        Delete(text, semicolon - 1, 1);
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
    // 1.
    NormalizeText(line);
    if (line.Empty()) {
        unit_.EndLine();
        return;
    }

    // 2. Directives, comments and constants.
    if (BeginsWith(line, '{')) {
        if (IsConstantLine(line)) {
            Delete(line, 1, 3);
            ApplyConstantRule(line);
            ReplaceDoubleQuotes(line);
        }
        unit_.WriteLine(line);
        return;
    }

    // 3. Classification.
    int t = Pos("typedef ", line);
    if (t == 0) {
        t = Pos("struct ", line);
        const int parenthesis = Pos("(", line);
        if (parenthesis > 0 && parenthesis <= t)
            t = 0;
    }
    if (t == 0)
        t = Pos("union ", line);
    if (t == 0)
        t = Pos("enum ", line);

    if (t > 0 && (Pos("struct ", line) || Pos("union ", line)))
        TranslateRecord(line);
    else if (t > 0 && Pos("enum ", line))
        TranslateEnumeration(line);
    else if (t > 0)
        TranslateTypeAlias(line);
    else if (Pos("(", line))
        prototypes_.Translate(line, intermediate_, UnitPass::Interface);
}

void InterfacePass::TranslateRecord(ShortString line) {
    // 1. Union or structure; the C words go.
    const bool isUnion = Pos("union", line) > 0;
    if (const int typedefWord = Pos("typedef ", line))
        Delete(line, typedefWord, 8);
    if (isUnion) {
        if (const int unionWord = Pos("union ", line))
            Delete(line, unionWord, 6);
    } else if (const int structWord = Pos("struct ", line)) {
        Delete(line, structWord, 7);
    }
    NormalizeText(line);

    // 2. The declaration may go on in the next lines.
    while (line.Empty() && !intermediate_.Eof())
        line = NextLine(false);
    if (line.Empty())
        return;

    // 3.
    unit_.EndLine();

    // 4. The name, from the tag or the counter.
    ShortString name;
    const int brace = Pos("{", line);
    if (brace == 0) {
        const int blank = Pos(" ", line);
        const int semicolon = Pos(";", line);
        if (blank > 0 && semicolon > 0) {
            // A one-line alias: "tagNODE NODE;".
            unit_.Write("Type ");
            unit_.Write(Copy(line, blank + 1, semicolon - blank - 1));
            unit_.Write(" = ");
            unit_.Write(Copy(line, 1, blank - 1));
            unit_.WriteLine(";");
            return;
        }
        name = line;
        line = ShortString();
        while (line.Empty() && !intermediate_.Eof())
            line = NextLine(false);
    } else if (brace > 1) {
        name = Copy(line, 1, brace - 1);
        NormalizeText(name);
        Delete(line, 1, brace - 1);
    } else {
        ++state_.AnonCounter;
        name = "_" + IntToStr(state_.AnonCounter);
    }
    unit_.Write("Type ");
    unit_.Write(name);
    unit_.WriteLine(" = record");
    if (isUnion) {
        unit_.WriteBlanks(name.Length() + 10);
        unit_.WriteLine("case Word of");
    }

    // 5. The body begins after the "{".
    bool bodyFound = true;
    while (!Pos("{", line)) {
        if (intermediate_.Eof()) {
            bodyFound = false;
            break;
        }
        line = NextLine(false);
    }

    // 6. The fields, up to the line that holds the "}".
    if (bodyFound) {
        Delete(line, 1, Pos("{", line));
        int fieldCount = 0;
        do {
            NormalizeText(line);
            if (!line.Empty())
                WriteField(line, name, isUnion, ++fieldCount);
            line = NextLine(true);
            if (BeginsWith(line, '{')) {
                if (IsConstantLine(line)) {
                    Delete(line, 1, 3);
                    ApplyConstantRule(line);
                }
                unit_.WriteLine(line);
                line = ShortString();
            }
        } while (!Pos("}", line) && !intermediate_.Eof());
    }

    // 7. The closing line; a C type name after the "}" is dropped.
    unit_.WriteBlanks(name.Length() + 8);
    unit_.Write("end {");
    unit_.Write(name);
    unit_.WriteLine("};");
}

void InterfacePass::WriteField(const ShortString& line, const ShortString& name, bool isUnion,
                               int number) {
    // 1. Indentation, or the variant's number.
    if (isUnion) {
        WriteRightAligned(unit_, number, name.Length() + 12);
        unit_.Write(": (");
    } else {
        unit_.WriteBlanks(name.Length() + 10);
    }

    // 2. The first declared name starts after the blank or star before the first comma.
    int c = Pos(",", line);
    if (c == 0)
        c = line.Length();
    while (c > 0 && line[c] != ' ' && line[c] != '*')
        --c;
    const int start = c + 1;

    // 3. A brace comment: nothing more.
    if (start <= line.Length() && line[start] == '{')
        return;

    // 4. The declared names with their array bounds: the name's first character, then each
    // one before the last and before a ";".
    bool wroteBracket = false;
    if (start <= line.Length()) {
        int end = start + 1;
        while (end < line.Length() && line[end] != ';')
            ++end;
        const std::string_view names = line.View().substr(start - 1, end - start);
        std::size_t from = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] != '[' && names[i] != ']')
                continue;
            unit_.Write(names.substr(from, i - from));
            if (names[i] == '[') {
                unit_.Write(": Array[0..");
                wroteBracket = true;
            } else {
                unit_.Write("-1] of");
            }
            from = i + 1;
        }
        unit_.Write(names.substr(from));
    }

    // 5.
    if (!wroteBracket)
        unit_.Write(":");
    unit_.Write(" ");

    // 6. The type.
    WriteCleanedPascalType(FieldTypeText(line), unit_);

    // 7.
    if (isUnion)
        unit_.Write(";)");
    unit_.WriteLine(";");
}

void InterfacePass::TranslateEnumeration(ShortString line) {
    // 1.
    Delete(line, 1, Pos("enum ", line) + 4);
    NormalizeText(line);
    unit_.Write("Type ");

    // 2. The tag, or a number; continuation lines start under the first enumerator.
    int p = 0;
    int indent = 0;
    if (BeginsWith(line, '{')) {
        ++state_.AnonCounter;
        const ShortString number = IntToStr(state_.AnonCounter);
        unit_.Write("_");
        unit_.Write(number);
        unit_.Write(" ");
        indent = number.Length() + 10;
        p = 1;
    } else {
        const int brace = Pos("{", line);
        p = brace ? brace : line.Length() + 1;
        unit_.Write(Copy(line, 1, p - 1));
        indent = p + 7;
    }

    // 3.
    unit_.Write("= (");
    Delete(line, 1, p);
    NormalizeText(line);
    std::string_view separator;

    // 4. One enumerator at a time, a value becoming a comment.
    for (;;) {
        if (!line.Empty() && line[1] != '}') {
            unit_.Write(separator);
            if (!separator.empty()) {
                unit_.EndLine();
                unit_.WriteBlanks(indent);
            }
            separator = {};
            int i = 1;
            while (i <= line.Length() && line[i] != ',' && line[i] != '}') {
                unit_.Write(std::string_view(&line[i], 1));
                if (i + 1 <= line.Length() && line[i + 1] == '=') {
                    unit_.Write("{");
                    separator = "}";
                }
                ++i;
            }
            unit_.Write(separator);
            separator = ", ";
            const bool endedByComma = i <= line.Length() && line[i] == ',';
            Delete(line, 1, endedByComma ? i : i - 1);
            NormalizeText(line);
        } else {
            if (!BeginsWith(line, '}'))
                line = NextLine(true);
            if (intermediate_.Eof() || BeginsWith(line, '}'))
                break;
        }
    }

    // 5. The closing line; a name after the "}" becomes a comment.
    unit_.Write(" )");
    Delete(line, 1, 1);
    if (BeginsWith(line, ';'))
        Delete(line, 1, 1);
    if (line.Length() > 1) {
        unit_.Write("{");
        unit_.Write(line);
        unit_.Write("}");
    }
    unit_.WriteLine(";");
}

void InterfacePass::TranslateTypeAlias(const ShortString& line) {
    // 1. Without a ";" the line is kept as a comment.
    const int q = Pos(";", line);
    if (q == 0) {
        unit_.Write("{{{ ");
        unit_.Write(line);
        unit_.WriteLine(" }");
        return;
    }

    // 2. The new name stands before the ";".
    int stop = q - 1;
    while (stop >= 1 && IsNameCharacter(line[stop]))
        --stop;
    unit_.Write("Type ");
    unit_.Write(Copy(line, stop + 1, q - stop - 1));
    unit_.Write(" = ");

    // 3.
    ShortString rest = Copy(line, q + 1, ShortString::MaxLength);
    NormalizeText(rest);

    // 4. The type before the name.
    ShortString type = Copy(line, 1, stop);
    if (const int typedefWord = Pos("typedef ", type))
        Delete(type, 1, typedefWord + 7);
    WriteCleanedPascalType(type, unit_);

    // 5.
    unit_.Write(";");
    if (!rest.Empty()) {
        unit_.Write("{ ");
        unit_.Write(rest);
        unit_.Write(" }");
    }
    unit_.EndLine();
}

} // namespace oriel
