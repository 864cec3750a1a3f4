#include "header_converter/pascal_type_writer.h"

#include "header_converter/type_map.h"
#include "header_converter/type_text.h"
#include "platform/byte_scan.h"

namespace oriel {

namespace {

bool EndsWith(const ShortString& text, char c) {
    return !text.Empty() && text[text.Length()] == c;
}

void DeleteBlankBeforeFinalStar(ShortString& text) {
    const int n = text.Length();
    if (n >= 2 && text[n] == '*' && text[n - 1] == ' ')
        Delete(text, n - 1, 1);
}

// "P" and the Pascal name of a pointed-to type, its leading "T" dropped.
void WritePointerTo(const ShortString& pascalName, TextSink& unit) {
    unit.Write("P");
    if (!pascalName.Empty() && pascalName[1] == 'T')
        unit.Write(Copy(pascalName, 2, ShortString::MaxLength));
    else
        unit.Write(pascalName);
}

// Length of a pointer prefix: "P" (1), "LP" or "NP" (2); 0 when the text has none.
int PointerPrefixLength(const ShortString& text) {
    if (!text.Empty() && text[1] == 'P')
        return 1;
    if (text.Length() >= 2 && text[2] == 'P' && (text[1] == 'L' || text[1] == 'N'))
        return 2;
    return 0;
}

int LastBlank(const ShortString& text) {
    for (int i = text.Length(); i >= 1; --i)
        if (text[i] == ' ')
            return i;
    return 0;
}

} // namespace

void WritePascalType(ShortString& text, bool dropLastWord, TextSink& unit) {
    // Clean; nothing left means int.
    NormalizeText(text);
    if (text.Empty()) {
        unit.Write("Integer");
        return;
    }

    // No blank before a final star.
    DeleteBlankBeforeFinalStar(text);

    // The whole text.
    if (const int row = TypeMap().Find(text)) {
        unit.Write(TypeMap().Row(row).PascalName);
        return;
    }

    // A pointer written with a star.
    if (EndsWith(text, '*')) {
        text.SetLength(text.Length() - 1);
        DeleteBlankBeforeFinalStar(text);
        if (const int row = TypeMap().Find(text)) {
            WritePointerTo(TypeMap().Row(row).PascalName, unit);
        } else {
            unit.Write("P");
            unit.Write(text);
        }
        return;
    }

    // A pointer written with a prefix: P, LP or NP.
    if (const int prefix = PointerPrefixLength(text)) {
        Delete(text, 1, prefix);
        if (const int row = TypeMap().Find(text)) {
            WritePointerTo(TypeMap().Row(row).PascalName, unit);
        } else {
            unit.Write("P");
            unit.Write(text);
        }
        return;
    }

    // Anything else stands as it is.
    if (!dropLastWord) {
        unit.Write(text);
        return;
    }

    // A function result: the last word goes, the rest is written once more.
    const int blank = LastBlank(text);
    if (blank == 0) {
        unit.Write(text);
        return;
    }
    text.SetLength(blank - 1);
    while (EndsWith(text, ' '))
        text.SetLength(text.Length() - 1);
    if (!text.Empty())
        WritePascalType(text, false, unit);
}

void WriteParamPrefix(ShortString& text, TextSink& unit) {
    // Most parameters hold neither marker.
    if (FindFirstAmong<'c', '&'>(text.View()) == std::string_view::npos) {
        NormalizeText(text);
        return;
    }
    if (const int constBlank = Pos("const ", text)) {
        unit.Write("Const ");
        Delete(text, constBlank, 5);
    } else if (const int constStar = Pos("const*", text)) {
        unit.Write("Const ");
        Delete(text, constStar, 5);
    } else if (const int ampersand = Pos("&", text)) {
        unit.Write("var ");
        Delete(text, ampersand, 1);
    }
    NormalizeText(text);
}

} // namespace oriel
