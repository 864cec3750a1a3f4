/*
 * Offers the table form generator twice, as a menu item and as a form gallery entry.
 * TLumenOrielFormExpert replaces the description, bitmap, kind and identity of its base class. It
 * inherits the name, caption and Run, so a change to any of these affects both entries.
 */
#include "frame/table_form_experts.h"

#include "frame/standard_handler.h"
#include "generators/table_form_run.h"
#include "platform/bitmaps.h"

namespace oriel {

ShortString TLumenOrielExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("Table Form Expert"); });
}

ShortString TLumenOrielExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TLumenOrielExpert"); });
}

ShortString TLumenOrielExpert::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("&Table Form Expert..."); });
}

void TLumenOrielExpert::Run() {
    Guarded([] { RunTableFormExpert(); });
}

ShortString TLumenOrielFormExpert::Description() {
    return Guarded(ShortString(), [] {
        return ShortString("The Table Form Expert of Lumen and Oriel, its two authors");
    });
}

HBITMAP TLumenOrielFormExpert::GalleryBitmap() {
    return Guarded(HBITMAP(nullptr), [] { return LoadBitmap("TABLE"); });
}

// FormEntry is the kind reported for the gallery; MenuItem is only the value handed to Guarded
// beside the lambda.
TExpertKind TLumenOrielFormExpert::Kind() {
    return Guarded(TExpertKind::MenuItem, [] { return TExpertKind::FormEntry; });
}

ShortString TLumenOrielFormExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TLumenOrielFormExpert"); });
}

} // namespace oriel
