// The 16- to 32-bit resource converter's menu item.
#pragma once

#include "frame/expert_base.h"

namespace oriel {

class TResConvExpert : public TExpertBase {
public:
    ShortString DisplayName() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
    void Run() override;
};

} // namespace oriel
