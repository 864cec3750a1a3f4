// The export ordinals of an IMPDEF definition file. A name's ordinal comes from the first line
// that holds the name as a word (at the line start or after a blank, followed by a blank) at
// its first occurrence in the line, and a "@"; the ordinal text is every non-blank character
// after that "@". The file is read once, so a lookup costs no further reading.
#pragma once

#include "header_converter/text_map.h"
#include "platform/short_string.h"

#include <functional>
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
    // Calls visit with the position and text of each word of the line (a run of characters
    // above a blank), in order.
    static void ForEachWord(const ShortString& line,
                            const std::function<void(int start, const ShortString& word)>& visit);

private:
    void IndexLine(const ShortString& line);
    std::optional<ShortString> OrdinalByRereading(const ShortString& name) const;

    ShortString definitionPath_;
    TextMap<std::string> ordinals_;
    // The upper-case forms of the export lines' words that are not in upper case.
    TextSet otherCaseWords_;
};

} // namespace oriel
