// The export ordinals of an IMPDEF definition file. A name's ordinal comes from the first line
// that holds the name as a word (at the line start or after a blank, followed by a blank) at
// its first occurrence in the line, and a "@"; the ordinal text is every non-blank character
// after that "@". The file is read once, so a lookup costs no further reading.
#pragma once

#include "header_converter/text_map.h"
#include "platform/short_string.h"

#include <optional>
#include <string>
#include <string_view>

namespace oriel {

class LineSource;

class ExportTable {
public:
    // Reads the definition file from its start to its end (or its first failed read).
    // definitionPath is kept to answer the rare name that holds blanks or control characters
    // by reading the file again.
    ExportTable(LineSource& definition, ShortString definitionPath);

    // The ordinal text for an upper-case function name; nothing when no line matches.
    std::optional<ShortString> Ordinal(const ShortString& name) const;
    // Whether an export line (one with "@") holds a word that is the upper-case name in
    // another letter case.
    bool ListsInOtherCase(const ShortString& upperName) const;

    // Whether the line gives name its ordinal, as described above.
    static bool LineMatches(const ShortString& line, const ShortString& name);
    static ShortString OrdinalText(const ShortString& line);
    // Calls visit(start, word) with the position (from 1) and text of each word of the line
    // (a run of characters above a blank), in order.
    template <typename Visit> static void ForEachWord(const ShortString& line, Visit visit) {
        const std::string_view text = line.View();
        for (std::size_t start = 0; start < text.size();) {
            if (static_cast<unsigned char>(text[start]) <= ' ') {
                ++start;
                continue;
            }
            std::size_t end = start + 1;
            while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ')
                ++end;
            visit(static_cast<int>(start) + 1, text.substr(start, end - start));
            start = end;
        }
    }

private:
    void IndexLine(const ShortString& line);
    std::optional<ShortString> OrdinalByRereading(const ShortString& name) const;

    ShortString definitionPath_;
    TextMap<std::string> ordinals_;
    // The upper-case forms of the export lines' words that are not in upper case.
    TextSet otherCaseWords_;
};

} // namespace oriel
