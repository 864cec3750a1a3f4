// Conversion of every entry of a 16-bit resource file (.res) into the 32-bit entry a resource
// compiler writes for a 32-bit target from the same source.
#pragma once

#include "platform/short_string.h"
#include "resource_converter/res_conv_error.h"

#include <functional>
#include <string>

namespace oriel {

struct AllTypesOptions {
    // The code page of the 8-bit texts in menus, dialogs, string tables and version blocks.
    int codePage = 1252;
    // Told of each entry copied unchanged for want of a known layout, and of each one dropped.
    std::function<void(const std::string&)> note;
};

// Writes target as the 32-bit form of every entry in source: menus, dialogs, string tables,
// accelerators and version information converted, name tables dropped, every other type
// copied. An existing target is replaced only when overwrite is set. Raises EResConv on every
// failure, and then no target is written: an existing one stays as it was.
void ConvertResFileAllTypes(const ShortString& source, const ShortString& target, bool overwrite,
                            const AllTypesOptions& options = {});

} // namespace oriel
