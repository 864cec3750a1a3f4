#include "header_converter/definition_spellings.h"

#include "header_converter/export_table.h"
#include "header_converter/text_streams.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace oriel {

std::vector<OtherCaseListing> ListedInOtherCase(LineSource& definition,
                                                const std::vector<ShortString>& routines) {
    // The routines by upper-case name, each with the spelling found for it so far.
    std::unordered_map<std::string, std::optional<ShortString>> wanted;
    for (const ShortString& routine : routines)
        wanted.try_emplace(UpperCase(routine).Str());

    // Each word of each export line, in file order; the first spelling found counts.
    ShortString line;
    while (definition.ReadLine(line)) {
        if (Pos("@", line) == 0)
            continue;
        ExportTable::ForEachWord(line, [&](int, std::string_view text) {
            const ShortString word(text);
            const ShortString upper = UpperCase(word);
            const auto found = wanted.find(upper.Str());
            if (found != wanted.end() && !found->second && word != upper)
                found->second = word;
        });
    }

    // The routines in their own order, each once.
    std::vector<OtherCaseListing> listings;
    for (const ShortString& routine : routines) {
        auto found = wanted.find(UpperCase(routine).Str());
        if (found->second) {
            listings.push_back({routine, *found->second});
            found->second.reset();
        }
    }
    return listings;
}

} // namespace oriel
