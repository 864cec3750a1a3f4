/*
 * Gives experts their default kind and state: an enabled menu item, or a disabled one if the
 * guarded state call fails.
 */
#include "frame/expert_base.h"

#include "frame/standard_handler.h"

namespace oriel {

TExpertKind TExpertBase::Kind() {
    return Guarded(TExpertKind::MenuItem, [] { return TExpertKind::MenuItem; });
}

TExpertState TExpertBase::MenuState() {
    return Guarded(TExpertState::Disabled, [] { return TExpertState::Enabled; });
}

} // namespace oriel
