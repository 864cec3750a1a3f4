// The run every conversion makes: the source opened and the target checked, then the target
// written from the 32-byte empty entry on, one source entry after another until the source is
// used up.
#pragma once

#include "platform/short_string.h"
#include "resource_converter/res_source.h"
#include "resource_converter/res_target_file.h"

#include <functional>
#include <memory>

namespace oriel {

// What one kind of conversion does with each entry of the source.
class ResEntryConversion {
public:
    virtual ~ResEntryConversion() = default;
    // Reads the entry at the source's position and writes its 32-bit form to the target.
    virtual void ConvertEntry() = 0;
};

// Makes the conversion of one run once the source and the target are open.
using MakeResEntryConversion =
    std::function<std::unique_ptr<ResEntryConversion>(ResSource&, ResTargetFile&)>;

// What an error in the source leaves. Either way the target is written beside its place and
// put there at the end, so a failed write, or a signal that ends the program, leaves an
// existing target as it was and no new one.
enum class ResTargetOnError {
    // The entries converted before the bad one become the target.
    KeepConverted,
    // No target is written: an existing one stays as it was.
    KeepNothing,
};

// Converts every entry of source into target, the first one even in an empty source. An
// existing target is replaced only when overwrite is set. Raises EResConv on every failure.
void ConvertResEntries(const ShortString& source, const ShortString& target, bool overwrite,
                       ResTargetOnError onError, const MakeResEntryConversion& makeConversion);

} // namespace oriel
