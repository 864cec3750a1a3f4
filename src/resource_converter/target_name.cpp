/*
 * Carries one character of the source's extension over into the target's.
 */
#include "resource_converter/target_name.h"

#include "platform/dos_path.h"

namespace oriel {

ShortString DefaultTargetName(const ShortString& source) {
    const ShortString extension = ExtractFileExt(source);
    ShortString newExtension = ".";
    // Index 1 is the dot, so .res contributes its r and a lone dot nothing.
    if (extension.Length() >= 2)
        newExtension += extension[2];
    newExtension += "32";
    return ChangeFileExt(source, newExtension);
}

} // namespace oriel
