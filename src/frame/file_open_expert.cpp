/*
 * Answers the host's name, identity and caption queries with fixed strings, each built in a lambda
 * that goes to Guarded together with an empty string.
 */
#include "frame/file_open_expert.h"

#include "frame/standard_handler.h"

namespace oriel {

ShortString TFileOpenExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("FileOpen Expert"); });
}

ShortString TFileOpenExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TFileOpenExpert"); });
}

ShortString TFileOpenExpert::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("&FileOpen Expert..."); });
}

} // namespace oriel
