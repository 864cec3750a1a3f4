// What the library does when it is loaded and unloaded.
#pragma once

#include "platform/short_string.h"

namespace oriel {

// Opens the settings object on DELPHI.INI in the Windows directory (left empty when that
// fails) and names the help file after the library's own file.
void InitialiseLibrary();
// Frees the settings object (and the project information expert when the host has not
// taken it).
void ExitLibrary();

// The help file of the library in that file: the same name with the extension ".HLP".
ShortString HelpFileFor(const ShortString& libraryFileName);

} // namespace oriel
