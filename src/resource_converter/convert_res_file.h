// Conversion of the bitmaps of a 16-bit resource file (.res, .dcr) into a 32-bit resource file.
#pragma once

#include "platform/short_string.h"
#include "resource_converter/res_conv_error.h"

namespace oriel {

// Writes target as the 32-bit form of every bitmap in source, announcing each bitmap in a
// message box. An existing target is replaced only when overwrite is set. Raises EResConv on
// every failure. After an error in the source, the bitmaps converted before it are the target;
// a target that cannot be written leaves an existing one as it was.
void ConvertResFile(const ShortString& source, const ShortString& target, bool overwrite);

} // namespace oriel
