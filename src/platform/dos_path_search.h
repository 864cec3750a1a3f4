// What a directory holds, as DOS's FindFirst and FindNext list it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oriel {

// The names of the subdirectories of a DOS or native directory, in the order the file system
// lists them (a symbolic link to a directory counts as one). Empty when it cannot be read.
std::vector<std::string> SubdirectoryNames(std::string_view directory);

// True when the entry of that native path is a symbolic link.
bool IsSymbolicLink(std::string_view path);

// True when the name matches the DOS mask ("*.bmp", "A?.*") without regard to case; "*" stands
// for any run of characters, "?" for one.
bool MatchesMask(std::string_view name, std::string_view mask);

// The names of the files of a directory that match the mask, in byte order. Empty when the
// directory cannot be read.
std::vector<std::string> MatchingFileNames(std::string_view directory, std::string_view mask);

} // namespace oriel
