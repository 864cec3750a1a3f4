// The alias file: section [Databases] of a profile file, one NAME=PATH line per alias.
#pragma once

#include "platform/short_string.h"

#include <string>
#include <vector>

namespace oriel {

struct DatabaseAlias {
    ShortString Name;
    ShortString Path;
};

// The aliases of the first [Databases] section, in file order, read as the profile functions
// read: section and names without regard to case, blanks around names and values dropped,
// a value in double quotes without them, ";" lines and lines without "=" skipped, the first
// of two equal names kept. A missing file has no aliases; an unreadable one raises
// EDatabaseError.
std::vector<DatabaseAlias> ReadDatabaseAliases(const std::string& aliasFile);

// The native path an alias or connection path names: a DOS or native path, a relative one
// taken from the alias file's directory. Empty when it names a drive the table lacks.
std::string AliasNativePath(const ShortString& path, const std::string& aliasFile);

} // namespace oriel
