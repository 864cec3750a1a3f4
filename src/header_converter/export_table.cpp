#include "header_converter/export_table.h"

#include "header_converter/text_streams.h"
#include "platform/dos_file.h"

namespace oriel {

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool HoldsBlankOrControl(const ShortString& text) {
    for (int i = 1; i <= text.Length(); ++i)
        if (IsBlankOrControl(text[i]))
            return true;
    return false;
}

bool HoldsLowerCase(std::string_view text) {
    for (const char c : text)
        if (c >= 'a' && c <= 'z')
            return true;
    return false;
}

} // namespace

ExportTable::ExportTable(LineSource& definition, ShortString definitionPath)
    : definitionPath_(std::move(definitionPath)) {
    ShortString line;
    while (definition.ReadLine(line))
        IndexLine(line);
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

// A name without blanks or control characters matches a line exactly when it is one of the
// line's words (runs of characters above a blank) and its first occurrence in the line is
// that word. Each such word is indexed at the first line that gives it.
void ExportTable::IndexLine(const ShortString& line) {
    if (Pos("@", line) == 0)
        return;
    const std::string ordinal = OrdinalText(line).Str();
    ForEachWord(line, [&](int start, std::string_view word) {
        if (Pos(word, line.View()) == start)
            ordinals_.try_emplace(std::string(word), ordinal);
        if (HoldsLowerCase(word))
            otherCaseWords_.insert(UpperCase(ShortString(word)).Str());
    });
}

std::optional<ShortString> ExportTable::Ordinal(const ShortString& name) const {
    if (name.Empty())
        return std::nullopt;
    if (HoldsBlankOrControl(name))
        return OrdinalByRereading(name);
    const auto found = ordinals_.find(name.View());
    if (found == ordinals_.end())
        return std::nullopt;
    return ShortString(found->second);
}

bool ExportTable::ListsInOtherCase(const ShortString& upperName) const {
    return otherCaseWords_.find(upperName.View()) != otherCaseWords_.end();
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
