// The table form expert: its menu item and its form gallery entry.
#pragma once

#include "frame/expert_base.h"

namespace oriel {

class TLumenOrielExpert : public TExpertBase {
public:
    ShortString DisplayName() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
    void Run() override;
};

class TLumenOrielFormExpert : public TLumenOrielExpert {
public:
    ShortString Description() override;
    HBITMAP GalleryBitmap() override;
    TExpertKind Kind() override;
    ShortString IdentityString() override;
};

} // namespace oriel
