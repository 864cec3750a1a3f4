// The one expert class: every registered expert is a TExpert that answers from its row of
// the expert table, each operation inside the standard handler. A menu item has no
// description and no gallery bitmap; a row without a Run does nothing when run.
#pragma once

#include "frame/expert_table.h"

namespace oriel {

class TExpert final : public Disposable<TExpert, TIExpert> {
public:
    explicit TExpert(const ExpertRow& row) : row_(row) {}

    const ExpertRow& Row() const { return row_; }

    ShortString DisplayName() override;
    ShortString Description() override;
    HBITMAP GalleryBitmap() override;
    TExpertKind Kind() override;
    TExpertState MenuState() override;
    ShortString IdentityString() override;
    ShortString MenuCaption() override;
    void Run() override;

private:
    const ExpertRow& row_;
};

} // namespace oriel
