// Table names: DOS wildcard matching and the case-insensitive order of lists.
#pragma once

#include "platform/short_string.h"

#include <string_view>
#include <vector>

namespace oriel {

// The file filter's rules for a table name of any length, without regard to case: "*" stands
// for any run of characters, "?" for exactly one; a mask ending in ".*" also matches the name
// without that part and without a dot, so "*.*" matches every name. An empty mask matches
// every name.
bool MatchesTableMask(std::string_view name, std::string_view mask);

// Alphabetical ignoring case; names equal but for case keep their byte order.
bool LessIgnoringCase(const ShortString& a, const ShortString& b);
void SortIgnoringCase(std::vector<ShortString>& names);

} // namespace oriel
