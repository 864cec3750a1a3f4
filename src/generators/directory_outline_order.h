// Where the directory outline puts a name among the names already read, and how it cases
// names. Names and texts are bytes, compared byte by byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace oriel {

enum class TTextCase { tcLowerCase, tcUpperCase, tcAsIs };

// The text with its letters A to Z (or a to z) in the case asked for; unchanged for tcAsIs.
std::string CaseForced(std::string_view text, TTextCase textCase);

// The position before which the name goes among the children's texts (children.size(): at
// the end). Not greater than the first: before it; not less than the last: at the end; else a
// bisection between the two.
std::size_t SortedInsertionIndex(const std::vector<std::string>& children, std::string_view name);

} // namespace oriel
