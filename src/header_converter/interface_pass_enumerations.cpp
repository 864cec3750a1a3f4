/*
 * Turns a C enumeration into a Pascal enumerated type, writing to the unit while it reads. The
 * working line is eaten from the front, one enumerator at a time, and refilled through NextLine
 * when it runs empty. A "}" at the front or the end of the intermediate file stops this.
 */
#include "header_converter/interface_pass.h"

#include "header_converter/type_text.h"

#include <string_view>

namespace oriel {

void InterfacePass::TranslateEnumeration(ShortString line) {
    // The text after "enum", cleaned.
    Delete(line, 1, Pos("enum ", line) + 4);
    NormalizeText(line);
    unit_.Write("Type ");

    // The tag, or a number; continuation lines start under the first enumerator.
    int p = 0;
    int indent = 0;
    if (BeginsWith(line, '{')) {
        // The counter is shared with TranslateRecord, so untagged records and enumerations never
        // get the same number.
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
        // "Type " and "= (" take 8 columns: for "COLOR {RED" p is 7, and 5 + 6 + 3 gives 14.
        indent = p + 7;
    }

    // The enumerators follow the "{".
    unit_.Write("= (");
    Delete(line, 1, p);
    NormalizeText(line);
    std::string_view separator;

    // One enumerator at a time, a value becoming a comment.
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
                // Looks one character ahead so the brace opens before the "=": "RED=1" becomes
                // "RED{=1}".
                if (i + 1 <= line.Length() && line[i + 1] == '=') {
                    unit_.Write("{");
                    separator = "}";
                }
                ++i;
            }
            unit_.Write(separator);
            // Held back until another enumerator follows, so the last one gets no comma.
            separator = ", ";
            const bool endedByComma = i <= line.Length() && line[i] == ',';
            // A "}" stays in the line, since the next round ends on it.
            Delete(line, 1, endedByComma ? i : i - 1);
            NormalizeText(line);
        } else {
            if (!BeginsWith(line, '}'))
                line = NextLine(true);
            if (intermediate_.Eof() || BeginsWith(line, '}'))
                break;
        }
    }

    // The closing line; a name after the "}" becomes a comment.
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

} // namespace oriel
