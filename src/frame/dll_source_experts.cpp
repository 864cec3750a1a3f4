/*
 * Supplies the fixed names, caption and gallery data of the DLL source expert and its project
 * variant, and opens the generator's dialog when the expert is run. Every operation goes through
 * Guarded, so a failure yields an empty string, a null bitmap or the menu item kind.
 */
#include "frame/dll_source_experts.h"

#include "frame/standard_handler.h"
#include "generators/dll_source_dialog.h"
#include "platform/bitmaps.h"

namespace oriel {

ShortString TDLLSourceExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("DLL Source Expert"); });
}

ShortString TDLLSourceExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TDLLSourceExpert"); });
}

ShortString TDLLSourceExpert::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("&DLL Source Expert..."); });
}

// Run has no result, so this form of Guarded takes the action alone, without a fallback value.
void TDLLSourceExpert::Run() {
    Guarded([] { RunDLLSourceDialog(); });
}

ShortString TDLLSourceProjectExpert::Description() {
    return Guarded(ShortString(), [] {
        return ShortString("This Project Experts generates and opens a new DLL Source File\r"
                           "Written for Oriel's Collection of Delphi 1.0 Experts");
    });
}

HBITMAP TDLLSourceProjectExpert::GalleryBitmap() {
    return Guarded(HBITMAP(nullptr), [] { return LoadBitmap("DLL"); });
}

// ProjectEntry sets this variant apart from a menu item, which has no description or bitmap to
// show.
TExpertKind TDLLSourceProjectExpert::Kind() {
    return Guarded(TExpertKind::MenuItem, [] { return TExpertKind::ProjectEntry; });
}

ShortString TDLLSourceProjectExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TDLLSourceProjectExpert"); });
}

} // namespace oriel
