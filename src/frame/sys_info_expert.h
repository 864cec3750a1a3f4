// The locale settings viewer's menu item.
#pragma once

#include "frame/expert_base.h"

namespace oriel {

class TSysInfoExpert : public TExpertBase {
public:
    ShortString DisplayName() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
    void Run() override;
};

} // namespace oriel
