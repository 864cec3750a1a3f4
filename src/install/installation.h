// The installation that OK starts: the target directory is created, the compressed library
// beside the installer is expanded into a temporary file there and checked (an expert library
// of this machine, matching the disk's manifest ORIEL.SUM when there is one), the library is
// named in DELPHI.INI, and then it takes the place of ORIEL.DLL.
#pragma once

#include "platform/short_string.h"

#include <string>
#include <string_view>

namespace oriel {

enum class InstallOutcome {
    Installed,
    DirectoryFailed, // nothing changed; the user may try another directory
    CopyFailed,      // nothing changed; an ORIEL.DLL already there stays as it was
    ProfileFailed,   // DELPHI.INI could not be written; nothing changed either
};

// The directory that OK takes from the edit field's text: one trailing "\" (or "/") removed.
ShortString TargetDirectoryOf(std::string_view text);

// Installs from sourceDirectory (holding ORIEL.DL_, with its trailing separator) into the
// directory that text names (a relative one below the current directory), telling the user
// the outcome through the driver.
InstallOutcome InstallLibrary(std::string_view text, const std::string& sourceDirectory);

} // namespace oriel
