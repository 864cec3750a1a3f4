// Where the table form expert puts the new module: the directory of the file name the host
// proposes, the unit's base path in it and the form file beside it.
#pragma once

#include "platform/short_string.h"

namespace oriel {

struct ModulePaths {
    ShortString directory; // D: without a trailing separator, so "C:" for a root directory
    ShortString basePath;  // B: D, a separator and the unit name without an extension
    ShortString formFile;  // D, a separator and the proposed file's name with ".DFM"
};

// The paths for the proposed unit name and file name. Names are joined with "\", or with "/"
// when the proposed file name is a native one (it has a "/" and no "\").
ModulePaths ProposedModulePaths(const ShortString& unitName, const ShortString& fileName);

// Makes the directory the process's current one; an empty one or a drive alone means the
// root. Raises EInOutError.
void ChangeToDirectory(const ShortString& directory, char separator);

// The separator ProposedModulePaths joins with.
char PathSeparatorOf(const ShortString& fileName);

} // namespace oriel
