/*
 * Offers one expert in two forms, a menu item and a form gallery entry. TSplashFormExpert derives
 * from TSplashExpert and overrides what the gallery entry needs to differ in. Name, caption and
 * Run are inherited, so both entries end in RunSplashExpert.
 */
#include "frame/splash_experts.h"

#include "frame/standard_handler.h"
#include "generators/splash_run.h"
#include "platform/bitmaps.h"

namespace oriel {

ShortString TSplashExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("Splash Form Expert"); });
}

ShortString TSplashExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TSplashExpert"); });
}

ShortString TSplashExpert::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("&Splash Form Expert..."); });
}

void TSplashExpert::Run() {
    Guarded([] { RunSplashExpert(); });
}

ShortString TSplashFormExpert::Description() {
    return Guarded(ShortString(), [] {
        return ShortString("This Splash Form Experts creates a new Delphi Form, and also\r\nopens "
                           "the generated form and unit in the IDE.");
    });
}

// The interface gives the host ownership of the bitmap, so the handle is neither kept nor freed
// here.
HBITMAP TSplashFormExpert::GalleryBitmap() {
    return Guarded(HBITMAP(nullptr), [] { return LoadBitmap("SPLASH"); });
}

TExpertKind TSplashFormExpert::Kind() {
    return Guarded(TExpertKind::MenuItem, [] { return TExpertKind::FormEntry; });
}

// Without this override both entries would report the same identity.
ShortString TSplashFormExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TSplashFormExpert"); });
}

} // namespace oriel
