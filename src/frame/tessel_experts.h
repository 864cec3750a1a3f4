// The C DLL header converter: its menu item and its two gallery entries.
#pragma once

#include "frame/expert_base.h"

namespace oriel {

class TTesselExpert : public TExpertBase {
public:
    ShortString DisplayName() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
    void Run() override;
};

class TTesselProjectExpert : public TTesselExpert {
public:
    ShortString Description() override;
    HBITMAP GalleryBitmap() override;
    TExpertKind Kind() override;
    ShortString IdentityString() override;
};

class TTesselFormExpert : public TTesselProjectExpert {
public:
    TExpertKind Kind() override;
    ShortString IdentityString() override;
};

} // namespace oriel
