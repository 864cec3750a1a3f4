/*
 * Names the dynamic expert loader to the host with three fixed strings, each falling back to an
 * empty string if its guarded call fails.
 */
#include "frame/expert_loader_expert.h"

#include "frame/standard_handler.h"

namespace oriel {

ShortString TExpertLoader::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("ExpertLoader"); });
}

ShortString TExpertLoader::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.ExpertLoader"); });
}

ShortString TExpertLoader::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("&Dynamic Expert Loader..."); });
}

} // namespace oriel
