/*
 * Exposes the C header converter as a menu item, a project gallery entry and a form gallery entry.
 * The three classes form a chain in which each overrides what differs from the one before, so the
 * form entry takes its description and bitmap from the project entry. Run is defined once, at the
 * base of the chain.
 */
#include "frame/tessel_experts.h"

#include "frame/standard_handler.h"
#include "header_converter/tessel_run.h"
#include "platform/bitmaps.h"

namespace oriel {

ShortString TTesselExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("Tessel Expert"); });
}

ShortString TTesselExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TTesselExpert"); });
}

ShortString TTesselExpert::MenuCaption() {
    return Guarded(ShortString(),
                   [] { return ShortString("Oriel's C DLL &Header Converter (1.03)..."); });
}

// The three share one Run; it hands the unit to the IDE by the expert's kind.
void TTesselExpert::Run() {
    // Kind() is a virtual call on the captured object, so a gallery entry passes ProjectEntry or
    // FormEntry from its own override.
    Guarded([this] { RunTessel(Kind()); });
}

ShortString TTesselProjectExpert::Description() {
    return Guarded(ShortString(),
                   [] { return ShortString("Convert C Header Files into Import Units"); });
}

HBITMAP TTesselProjectExpert::GalleryBitmap() {
    return Guarded(HBITMAP(nullptr), [] { return LoadBitmap("TESSEL"); });
}

TExpertKind TTesselProjectExpert::Kind() {
    return Guarded(TExpertKind::MenuItem, [] { return TExpertKind::ProjectEntry; });
}

ShortString TTesselProjectExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TTesselProjectExpert"); });
}

// Needed because the base class here is the project entry: without it Run would pass ProjectEntry
// for the form entry too.
TExpertKind TTesselFormExpert::Kind() {
    return Guarded(TExpertKind::MenuItem, [] { return TExpertKind::FormEntry; });
}

ShortString TTesselFormExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TTesselFormExpert"); });
}

} // namespace oriel
