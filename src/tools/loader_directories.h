// What the expert loader's dialog lists: the drives of the drive table, a directory's
// subdirectories and its expert libraries, all as DOS paths with their drive.
#pragma once

#include "platform/short_string.h"

#include <string>
#include <vector>

namespace oriel {

// The drive letters the drive table has, in upper case and in order.
std::vector<char> DriveLetters();

// The DOS path of a native directory on the drive whose directory holds it most closely
// ("/tmp/x" -> "Z:\tmp\x"); the first drive's root when no drive holds it.
ShortString DosDirectoryOf(const std::string& nativeDirectory);

// The directory's root ("Z:\") and each directory from there down to it ("Z:\tmp", ...).
std::vector<ShortString> DirectoryChain(const ShortString& directory);

// The directory and a name in it.
ShortString InDirectory(const ShortString& directory, const std::string& name);

// The names of the subdirectories, and of the files matching "*.DLL" without regard to case,
// each sorted without regard to case.
std::vector<std::string> Subdirectories(const ShortString& directory);
std::vector<std::string> ExpertLibraryFiles(const ShortString& directory);

} // namespace oriel
