#include "header_converter/export_table.h"

#include "header_converter/text_streams.h"
#include "platform/dos_file.h"

#include <algorithm>
#include <cstring>

namespace oriel {

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool HoldsBlankOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsBlankOrControl);
}

bool HoldsLowerCase(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool HoldsAt(std::string_view text) {
    return text.find('@') != std::string_view::npos;
}

// What the index does with a word: a word with a "@" is left out; one with lower-case letters
// is added under its upper-case form too.
struct WordKind {
    bool at = false;
    bool lowerCase = false;
};

// The kind of the word that starts at start (from 0) in a line whose first "@" is at firstAt:
// only a word that reaches that far can hold one. The letters are looked at without a branch
// for each.
WordKind KindOf(std::string_view word, std::size_t start, std::size_t firstAt) {
    if (start + word.size() > firstAt && (word.front() == '@' || HoldsAt(word)))
        return {true, false};
    bool lowerCase = false;
    for (const char c : word)
        lowerCase |= static_cast<unsigned char>(c - 'a') < 26;
    return {false, lowerCase};
}

// Whether the word that starts at start (from 1) is the first occurrence of its text in line:
// no occurrence ends before its last character.
bool FirstOccurrence(std::string_view line, int start, std::string_view word) {
    return Pos(word, line.substr(0, static_cast<std::size_t>(start - 1) + word.size() - 1)) == 0;
}

// As ExportTable::LineMatches for a kept line (which holds a "@") and a name without blanks or
// control characters: the line's first occurrence of the name is one of its words. Mostly the
// name is the line's first word.
bool GivesOrdinal(std::string_view line, std::string_view name) {
    if (line.starts_with(name))
        return line.size() == name.size() || IsBlankOrControl(line[name.size()]);
    const int at = Pos(name, line);
    if (at == 0)
        return false;
    if (at > 1 && !IsBlankOrControl(line[at - 2]))
        return false;
    const std::size_t after = at - 1 + name.size();
    return after == line.size() || IsBlankOrControl(line[after]);
}

std::string_view UpperCaseOf(std::string_view word, char* into) {
    for (std::size_t i = 0; i < word.size(); ++i)
        into[i] =
            word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
    return {into, word.size()};
}

// As ExportTable::OrdinalText: every character after the line's first "@" but blanks.
ShortString OrdinalOf(std::string_view line) {
    char ordinal[ShortString::MaxLength];
    std::size_t length = 0;
    for (std::size_t i = line.find('@') + 1; i < line.size(); ++i)
        if (line[i] != ' ')
            ordinal[length++] = line[i];
    return ShortString(std::string_view(ordinal, length));
}

// Whether a word of the line with lower-case letters has upperName as its upper-case form.
bool ListsAsOtherCase(std::string_view line, std::string_view upperName) {
    bool listed = false;
    ExportTable::ForEachWord(line, [&](int, std::string_view word) {
        char upper[ShortString::MaxLength];
        listed = listed || (word.size() == upperName.size() && HoldsLowerCase(word) &&
                            UpperCaseOf(word, upper) == upperName);
    });
    return listed;
}

} // namespace

// Bytes of a definition file per word the index is first given room for: an export line
// ("    NAME @1", IMPDEF pads the name to a column) mostly adds one word. A file of other lines
// gets no more than MostFirstRoom at first; the index grows as the words come.
constexpr std::uint64_t BytesPerWord = 24;
constexpr std::size_t FirstRoom = 1024;
constexpr std::size_t MostFirstRoom = std::size_t{1} << 20;

ExportTable::ExportTable(LineSource& definition, ShortString definitionPath,
                         std::uint64_t definitionBytes)
    : definitionPath_(std::move(definitionPath)),
      words_(std::clamp<std::size_t>(definitionBytes / BytesPerWord, FirstRoom, MostFirstRoom)) {
    // Each line with a "@", kept from its first character above a blank, and indexed.
    ShortString line;
    while (definition.ReadLine(line)) {
        std::string_view text = line.View();
        if (!HoldsAt(text))
            continue;
        while (IsBlankOrControl(text.front()))
            text.remove_prefix(1);
        const std::uint32_t kept = lines_.Allocate(1 + static_cast<std::uint32_t>(text.size()));
        char* at = lines_.At(kept);
        at[0] = static_cast<char>(text.size());
        std::memcpy(at + 1, text.data(), text.size());
        if (!IndexLine(kept))
            GrowIndex();
    }
}

void ExportTable::GrowIndex() {
    for (bool indexed = false; !indexed;) {
        words_ = WordIndex(2 * words_.Room());
        indexed = true;
        lines_.ForEach([&](std::uint32_t kept) {
            indexed = indexed && IndexLine(kept);
            return 1 + static_cast<std::uint32_t>(LineAt(kept).size());
        });
    }
}

std::string_view ExportTable::LineAt(std::uint32_t line) const {
    const char* at = lines_.At(line);
    return {at + 1, static_cast<unsigned char>(at[0])};
}

template <typename Visit> std::optional<std::uint32_t> ExportTable::FirstLine(Visit visit) const {
    std::optional<std::uint32_t> found;
    lines_.ForEach([&](std::uint32_t line) {
        const std::string_view text = LineAt(line);
        if (!found && visit(text))
            found = line;
        return 1 + static_cast<std::uint32_t>(text.size());
    });
    return found;
}

bool ExportTable::IndexLine(std::uint32_t line) {
    const std::string_view text = LineAt(line);
    const std::size_t firstAt = text.find('@');
    bool added = true;
    ForEachWord(text, [&](int start, std::string_view word) {
        const WordKind kind = KindOf(word, static_cast<std::size_t>(start - 1), firstAt);
        if (!added || kind.at)
            return;
        if (FirstOccurrence(text, start, word))
            added = words_.Add(
                word, line, [&](std::uint32_t held) { return GivesOrdinal(LineAt(held), word); });
        if (added && kind.lowerCase) {
            char upper[ShortString::MaxLength];
            const std::string_view upperWord = UpperCaseOf(word, upper);
            added = words_.Add(upperWord, line, [&](std::uint32_t held) {
                return ListsAsOtherCase(LineAt(held), upperWord);
            });
        }
    });
    return added;
}

bool ExportTable::LineMatches(const ShortString& line, const ShortString& name) {
    const int at = Pos(name, line);
    if (at == 0)
        return false;
    if (at > 1 && !IsBlankOrControl(line[at - 1]))
        return false;
    const int after = at + name.Length();
    if (after <= line.Length() && !IsBlankOrControl(line[after]))
        return false;
    return Pos("@", line) > 0;
}

ShortString ExportTable::OrdinalText(const ShortString& line) {
    ShortString ordinal;
    for (int i = Pos("@", line) + 1; i <= line.Length(); ++i)
        if (line[i] != ' ')
            ordinal += line[i];
    return ordinal;
}

std::optional<ShortString> ExportTable::Ordinal(const ShortString& name) const {
    if (name.Empty())
        return std::nullopt;
    if (HoldsBlankOrControl(name.View()))
        return OrdinalByRereading(name);
    const auto gives = [&](std::string_view line) { return GivesOrdinal(line, name.View()); };
    const std::optional<std::uint32_t> line =
        HoldsAt(name.View())
            ? FirstLine(gives)
            : words_.Find(name.View(), [&](std::uint32_t held) { return gives(LineAt(held)); });
    if (!line)
        return std::nullopt;
    return OrdinalOf(LineAt(*line));
}

bool ExportTable::ListsInOtherCase(const ShortString& upperName) const {
    const auto lists = [&](std::string_view line) {
        return ListsAsOtherCase(line, upperName.View());
    };
    if (HoldsAt(upperName.View()))
        return FirstLine(lists).has_value();
    return words_.Find(upperName.View(), [&](std::uint32_t held) { return lists(LineAt(held)); })
        .has_value();
}

std::optional<ShortString> ExportTable::OrdinalByRereading(const ShortString& name) const {
    try {
        TextReader reader(definitionPath_.View());
        ShortString line;
        while (reader.ReadLine(line))
            if (LineMatches(line, name))
                return OrdinalText(line);
    } catch (const EInOutError&) {
        // The file is gone since it was indexed: no ordinal.
    }
    return std::nullopt;
}

} // namespace oriel
