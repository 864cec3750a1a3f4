// The text of a Pascal project file (.DPR): the units its uses clause names, and the two
// edits the IDE makes to it when a module is added.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oriel::ide {

// One entry of the uses clause: `Name in 'FILE.PAS' {FormName}`; file and form name are
// empty when the entry has none.
struct UsesEntry {
    std::string name;
    std::string file;
    std::string formName;
};

struct UsesClause {
    // Unreadable: the word "uses" is there but what follows is not a list of units.
    enum class State { Absent, Present, Unreadable } state = State::Absent;
    std::vector<UsesEntry> entries;
    // Offset of the ";" that ends the clause (when present).
    std::size_t end = 0;
};

// The uses clause of a project source; comments and strings are skipped.
UsesClause ReadUsesClause(std::string_view source);

// The source with `entry` added as the last unit of the uses clause (a clause is made after
// the program heading when there is none).
std::string AddToUsesClause(std::string_view source, std::string_view entry);

// The source with `statement` added to the main block after the last form creation, else
// before "Application.Run", else before the final "end.".
std::string AddToMainBlock(std::string_view source, std::string_view statement);

// The name in the heading "unit NAME;" of a unit's source; empty when it has none.
std::string UnitNameOf(std::string_view source);

// The line end the source uses (CR LF unless its first line ends with a bare LF).
std::string_view LineEndOf(std::string_view source);

} // namespace oriel::ide
