/*
 * Matches table names against masks and orders lists of names, both by the same byte-wise case
 * folding. The matcher runs over the whole mask first and, for a mask ending in ".*", a second
 * time without that ending.
 */
#include "platform/database_names.h"

#include <algorithm>
#include <cctype>

namespace oriel {

namespace {

char Folded(char c) {
    // The cast comes first because tolower is undefined for negative values, which a plain char
    // may hold.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// "*" and "?" over the whole name; after a "*" that fails further on, the "*" takes one
// more character and the rest is tried again.
bool MatchesWildcards(std::string_view name, std::string_view mask) {
    std::size_t n = 0, m = 0;
    // Only the last "*" is kept for going back. With "*bd" on "abcbd", the "b" at 1 matches but
    // "d" fails on "c", so the "*" grows until the "b" at 3 fits.
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || Folded(mask[m]) == Folded(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

} // namespace

bool MatchesTableMask(std::string_view name, std::string_view mask) {
    if (mask.empty() || MatchesWildcards(name, mask))
        return true;
    // "ord*.*" finds "orders" this way: the whole mask wants a dot, so "ord*" is tried alone.
    const bool anyExtension = mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*";
    return anyExtension && name.find('.') == std::string_view::npos &&
           MatchesWildcards(name, mask.substr(0, mask.size() - 2));
}

bool LessIgnoringCase(const ShortString& a, const ShortString& b) {
    const std::string_view x = a.View(), y = b.View();
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const auto p = static_cast<unsigned char>(Folded(x[i]));
        const auto q = static_cast<unsigned char>(Folded(y[i]));
        if (p != q)
            return p < q;
    }
    if (x.size() != y.size())
        return x.size() < y.size();
    // The tie-break by bytes keeps "AB" and "Ab" in a fixed order, since std::sort does not keep
    // the order of equal names.
    return x < y;
}

void SortIgnoringCase(std::vector<ShortString>& names) {
    std::sort(names.begin(), names.end(), LessIgnoringCase);
}

} // namespace oriel
