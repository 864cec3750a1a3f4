/*
 * Supplies the header item's fixed texts and shows the splash window modally when the item is run.
 */
#include "frame/oriel_expert.h"

#include "frame/b_splash.h"
#include "frame/standard_handler.h"

#include <memory>

namespace oriel {

ShortString TOrielExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("Oriel"); });
}

ShortString TOrielExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TOrielExpert"); });
}

ShortString TOrielExpert::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("&Oriel's Collection of Experts:"); });
}

void TOrielExpert::Run() {
    Guarded([] {
        // Each run builds a new window, and the unique_ptr destroys it when ShowModal returns or
        // throws.
        const auto about = std::make_unique<TBSplash>();
        about->ShowModal();
    });
}

} // namespace oriel
