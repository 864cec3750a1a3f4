// The export ordinals of an IMPDEF definition file. A name's ordinal comes from the first line
// that holds the name as a word (at the line start or after a blank, followed by a blank) at
// its first occurrence in the line, and a "@"; the ordinal text is every non-blank character
// after that "@". The file is read once, so a lookup costs no further reading: the table keeps
// the lines with a "@" (from their first character above a blank) packed one after the other,
// and indexes them by their words, so that it takes about the size of the file.
#pragma once

#include "header_converter/packed_bytes.h"
#include "header_converter/word_index.h"
#include "platform/short_string.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oriel {

class LineSource;

class ExportTable {
public:
    // Reads the definition file from its start to its end (or its first failed read).
    // definitionPath is kept to answer the rare name that holds blanks or control characters
    // by reading the file again. The file's size, when known, sizes the index at the start.
    ExportTable(LineSource& definition, ShortString definitionPath,
                std::uint64_t definitionBytes = 0);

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
    template <typename Visit> static void ForEachWord(std::string_view text, Visit visit) {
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
    template <typename Visit> static void ForEachWord(const ShortString& line, Visit visit) {
        ForEachWord(line.View(), visit);
    }

private:
    // The kept line at a reference.
    std::string_view LineAt(std::uint32_t line) const;
    // Calls visit(line) for each kept line in order until it returns true; the line it
    // stopped at.
    template <typename Visit> std::optional<std::uint32_t> FirstLine(Visit visit) const;
    // Adds each word of the kept line to the index: a word at its first occurrence under
    // itself, a word with lower-case letters under its upper-case form. Words with a "@" are
    // left out (a name with one is looked up by going through the kept lines). False when the
    // index is full.
    bool IndexLine(std::uint32_t line);
    // An index with twice the room, holding every kept line so far.
    void GrowIndex();
    std::optional<ShortString> OrdinalByRereading(const ShortString& name) const;

    ShortString definitionPath_;
    // Each a length byte and its characters.
    PackedBytes lines_;
    WordIndex words_;
};

} // namespace oriel
