/*
 * Turns each host request into a lookup in the expert's table row, converting its string views to
 * ShortString and calling its function pointers. The object holds a reference to the row, so the
 * row must outlive it.
 */
#include "frame/expert.h"

#include "host/standard_handler.h"
#include "platform/bitmaps.h"

#include <string>

namespace oriel {

ShortString TExpert::DisplayName() {
    return Guarded(ShortString(), [this] { return ShortString(row_.name); });
}

ShortString TExpert::Description() {
    return Guarded(ShortString(), [this] { return ShortString(row_.description); });
}

// A new handle on every call; the host owns it.
HBITMAP TExpert::GalleryBitmap() {
    return Guarded(HBITMAP(nullptr), [this] {
        // A string_view need not end in a null character, so the name is copied into a std::string
        // that lives until LoadBitmap returns.
        return row_.bitmap.empty() ? nullptr : LoadBitmap(std::string(row_.bitmap).c_str());
    });
}

TExpertKind TExpert::Kind() {
    return Guarded(TExpertKind::MenuItem, [this] { return row_.kind; });
}

TExpertState TExpert::MenuState() {
    // The pointer is called without a null test, so every row must supply a state, separators
    // included.
    return Guarded(TExpertState::Disabled, [this] { return row_.state(); });
}

ShortString TExpert::IdentityString() {
    return Guarded(ShortString(), [this] { return ShortString(row_.identity); });
}

ShortString TExpert::MenuCaption() {
    return Guarded(ShortString(), [this] {
        // A computed caption wins over the fixed one.
        return row_.computedCaption ? row_.computedCaption() : ShortString(row_.caption);
    });
}

void TExpert::Run() {
    Guarded([this] {
        if (row_.run)
            row_.run();
    });
}

} // namespace oriel
