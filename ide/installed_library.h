// The expert library installed with the IDE (cmake --install, the Debian package): ORIEL.DLL in
// the installation's library directory, found from the IDE's own program file, so an installed
// IDE whose DELPHI.INI names no library still has the collection to offer.
#pragma once

#include <optional>
#include <string>

namespace oriel::ide {

// The path of the installed ORIEL.DLL beside this program's installation; nothing when the
// program does not run from an installation that holds one (a build tree, say).
std::optional<std::string> InstalledExpertLibrary();

} // namespace oriel::ide
