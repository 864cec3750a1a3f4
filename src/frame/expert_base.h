// The common expert object: every registered expert derives from it. A menu item has no
// description and no gallery bitmap; Run does nothing until the expert supplies its own.
// Each expert overrides the identity operations it answers, each inside the standard handler.
#pragma once

#include "frame/host_interface.h"

namespace oriel {

class TExpertBase : public TIExpert {
public:
    ShortString DisplayName() override { return {}; }
    ShortString Description() override { return {}; }
    HBITMAP GalleryBitmap() override { return nullptr; }
    TExpertKind Kind() override;
    TExpertState MenuState() override;
    ShortString IdentityString() override { return {}; }
    ShortString MenuCaption() override { return {}; }
    void Run() override {}
};

} // namespace oriel
