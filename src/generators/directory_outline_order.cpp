/*
 * Cases names and finds their sorted place by plain byte order, independent of the tree that uses
 * the results.
 */
#include "generators/directory_outline_order.h"

#include <cctype>

namespace oriel {

namespace {

// Plain byte comparison: string_view compares its characters as unsigned bytes.
bool NotGreater(std::string_view a, std::string_view b) {
    return a.compare(b) <= 0;
}

} // namespace

std::string CaseForced(std::string_view text, TTextCase textCase) {
    std::string forced(text);
    for (char& c : forced) {
        const auto byte = static_cast<unsigned char>(c);
        // Only the ASCII letters are converted, so bytes above 127, such as parts of a multibyte
        // character, stay intact.
        if (textCase == TTextCase::tcLowerCase && byte >= 'A' && byte <= 'Z')
            c = static_cast<char>(std::tolower(byte));
        else if (textCase == TTextCase::tcUpperCase && byte >= 'a' && byte <= 'z')
            c = static_cast<char>(std::toupper(byte));
    }
    return forced;
}

std::size_t SortedInsertionIndex(const std::vector<std::string>& children, std::string_view name) {
    if (children.empty())
        return 0;
    if (NotGreater(name, children.front()))
        return 0;
    if (NotGreater(children.back(), name))
        return children.size();
    // From here the name lies strictly between the first and last entries, so there are at least
    // two. The loop keeps children[low] < name <= children[high]. For "d" in a, c, e, g, the
    // bounds go from 0 and 3 to 1 and 3, then 1 and 2, and the result is 2, before "e".
    std::size_t low = 0;
    std::size_t high = children.size() - 1;
    while (high != low + 1) {
        std::size_t mid = (low + high) / 2;
        if (mid == low)
            ++mid;
        if (NotGreater(name, children[mid]))
            high = mid;
        else
            low = mid;
    }
    return high;
}

} // namespace oriel
