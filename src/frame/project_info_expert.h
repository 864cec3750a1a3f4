// The project information expert's menu item: its caption and state follow the open project;
// it brings up the project information window.
#pragma once

#include "frame/expert_base.h"

namespace oriel {

class TProjectInfoExpert : public TExpertBase {
public:
    ShortString DisplayName() override;
    TExpertState MenuState() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
    void Run() override;
};

} // namespace oriel
