// Limits that the form readers apply to what they are given.
#pragma once

namespace oriel {

// Component records and lists nest at most this deep.
constexpr int MaxFormNesting = 500;

} // namespace oriel
