// The dynamic expert loader's menu item.
#pragma once

#include "frame/expert_base.h"

namespace oriel {

class TExpertLoader : public TExpertBase {
public:
    ShortString DisplayName() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
};

} // namespace oriel
