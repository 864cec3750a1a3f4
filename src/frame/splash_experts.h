// The splash form expert: its menu item and its form gallery entry.
#pragma once

#include "frame/expert_base.h"

namespace oriel {

class TSplashExpert : public TExpertBase {
public:
    ShortString DisplayName() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
    void Run() override;
};

// Shares the menu item's Run; only its identity differs.
class TSplashFormExpert : public TSplashExpert {
public:
    ShortString Description() override;
    HBITMAP GalleryBitmap() override;
    TExpertKind Kind() override;
    ShortString IdentityString() override;
};

} // namespace oriel
