// The target name that the converter proposes for a source name.
#pragma once

#include "platform/short_string.h"

namespace oriel {

// The source name with its extension replaced by a dot, the extension's first character and
// "32" (c:\lib\mybtn.dcr gives c:\lib\mybtn.d32); ".32" is appended to a name without an
// extension, and replaces a bare trailing dot (app. gives app.32).
ShortString DefaultTargetName(const ShortString& source);

} // namespace oriel
