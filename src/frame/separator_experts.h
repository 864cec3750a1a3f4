// The separator lines that open and close the collection's menu items.
#pragma once

#include "frame/expert_base.h"

namespace oriel {

class TStart : public TExpertBase {
public:
    ShortString DisplayName() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
};

class TStop : public TExpertBase {
public:
    ShortString DisplayName() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
};

} // namespace oriel
