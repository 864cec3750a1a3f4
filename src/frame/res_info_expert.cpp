/*
 * Answers the name, identity and caption queries with constant texts; the identity carries the
 * "Oriel." prefix that the collection's other identity strings share.
 */
#include "frame/res_info_expert.h"

#include "frame/standard_handler.h"

namespace oriel {

ShortString TResInfoExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("ResInfo"); });
}

ShortString TResInfoExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TResInfoExpert"); });
}

ShortString TResInfoExpert::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("&Resource Info Expert..."); });
}

} // namespace oriel
