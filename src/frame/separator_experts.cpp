/*
 * Provides two menu entries whose name and caption are a single hyphen, the usual menu notation
 * for a separator line.
 */
#include "frame/separator_experts.h"

#include "frame/standard_handler.h"

namespace oriel {

ShortString TStart::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("-"); });
}

ShortString TStart::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TStart"); });
}

ShortString TStart::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("-"); });
}

ShortString TStop::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("-"); });
}

// Of the three strings this alone differs from TStart's, so it is what tells the two entries
// apart.
ShortString TStop::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TStop"); });
}

ShortString TStop::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("-"); });
}

} // namespace oriel
