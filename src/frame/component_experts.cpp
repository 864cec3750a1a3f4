/*
 * Answers the host's questions about the component expert and its project gallery variant with
 * fixed texts, and starts the generator through RunComponentExpert. Each answer is computed inside
 * Guarded, whose first argument is the value handed back when the computation fails.
 */
#include "frame/component_experts.h"

#include "frame/standard_handler.h"
#include "generators/component_run.h"
#include "platform/bitmaps.h"

namespace oriel {

ShortString TComponentExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("Component Expert"); });
}

ShortString TComponentExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TComponentExpert"); });
}

ShortString TComponentExpert::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("&Component Expert..."); });
}

void TComponentExpert::Run() {
    Guarded([] { RunComponentExpert(); });
}

ShortString TComponentProjectExpert::Description() {
    return Guarded(ShortString(), [] {
        return ShortString("This Project Experts creates a new Delphi Component, and also\r\nopens "
                           "the generated component unit as new project in the IDE.");
    });
}

// The fallback is a null handle, so a failed load gives the host no bitmap instead of an
// exception.
HBITMAP TComponentProjectExpert::GalleryBitmap() {
    return Guarded(HBITMAP(nullptr), [] { return LoadBitmap("COMPONENT"); });
}

// The fallback differs from the normal answer: on failure the expert reports itself as a menu
// item.
TExpertKind TComponentProjectExpert::Kind() {
    return Guarded(TExpertKind::MenuItem, [] { return TExpertKind::ProjectEntry; });
}

ShortString TComponentProjectExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TComponentProjectExpert"); });
}

} // namespace oriel
