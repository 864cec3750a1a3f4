// The collection's header menu item; running it shows the splash window as an about box.
#pragma once

#include "frame/expert_base.h"

namespace oriel {

class TOrielExpert : public TExpertBase {
public:
    ShortString DisplayName() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
    void Run() override;
};

} // namespace oriel
