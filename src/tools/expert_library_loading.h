// Loading a further expert library into the running IDE: the library's entry point gets the
// host's own services and registration procedure, so its experts register with the host
// directly. The library stays loaded until termination unloads it.
#pragma once

#include "platform/short_string.h"

namespace oriel {

// The refusal of a load while every entry of the table is in use.
inline constexpr const char* ExpertTableFullMessage =
    "You've already loaded the maximum number of 42 Experts!";

// Loads the library at fullPath into the table of loaded libraries and calls its entry point
// with the host's services, the host's registration procedure and the entry's termination
// field. Refused with an error box: a file that is already loaded as a module (under any
// name), a full table, and a file that is no library or lacks the entry point (it is
// released again and uses up no entry). What the entry point raises passes on, the library
// staying loaded and counted.
void LoadExpertLibraryFile(const ShortString& fullPath);

} // namespace oriel
