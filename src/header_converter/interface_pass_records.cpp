#include "header_converter/interface_pass.h"

#include "header_converter/type_text.h"

#include <string>
#include <string_view>

namespace oriel {

namespace {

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

} // namespace

void InterfacePass::TranslateRecord(ShortString line) {
    // Union or structure; the C words go.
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

    // The declaration may go on in the next lines.
    while (line.Empty() && !intermediate_.Eof())
        line = NextLine(false);
    if (line.Empty())
        return;

    // A blank line before the record.
    unit_.EndLine();

    // The name, from the tag or the counter.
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

    // The body begins after the "{".
    bool bodyFound = true;
    while (!Pos("{", line)) {
        if (intermediate_.Eof()) {
            bodyFound = false;
            break;
        }
        line = NextLine(false);
    }

    // The fields, up to the line that holds the "}".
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

    // The closing line; a C type name after the "}" is dropped.
    unit_.WriteBlanks(name.Length() + 8);
    unit_.Write("end {");
    unit_.Write(name);
    unit_.WriteLine("};");
}

void InterfacePass::WriteField(const ShortString& line, const ShortString& name, bool isUnion,
                               int number) {
    // Indentation, or the variant's number.
    if (isUnion) {
        WriteRightAligned(unit_, number, name.Length() + 12);
        unit_.Write(": (");
    } else {
        unit_.WriteBlanks(name.Length() + 10);
    }

    // The first declared name starts after the blank or star before the first comma.
    int c = Pos(",", line);
    if (c == 0)
        c = line.Length();
    while (c > 0 && line[c] != ' ' && line[c] != '*')
        --c;
    const int start = c + 1;

    // A brace comment: nothing more.
    if (start <= line.Length() && line[start] == '{')
        return;

    // The declared names with their array bounds: the name's first character, then each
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

    // The colon before the type, unless an array's "of" stands there.
    if (!wroteBracket)
        unit_.Write(":");
    unit_.Write(" ");

    // The type.
    WriteCleanedPascalType(FieldTypeText(line));

    // The field's end; a variant closes its parenthesis.
    if (isUnion)
        unit_.Write(";)");
    unit_.WriteLine(";");
}

} // namespace oriel
