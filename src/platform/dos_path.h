// DOS paths on Linux: drive letters through a drive table, "\" and "/" as separators,
// names found without regard to case, and the run-time library's path helpers.
#pragma once

#include "platform/short_string.h"

#include <optional>
#include <string>
#include <string_view>

namespace oriel {

// Drive letter -> native directory. Defaults: Z: is "/", C: is $HOME; ORIEL_DRIVES
// ("D=/mnt/d;E=/srv") adds or replaces entries when the table is first used.
namespace DriveTable {
std::optional<std::string> Get(char letter);
void Set(char letter, const std::string& directory);
void Remove(char letter);
// The letters of the table, upper case, A to Z.
std::string Letters();
// Back to the defaults and ORIEL_DRIVES.
void Reset();
} // namespace DriveTable

// $WINDIR, else $XDG_CONFIG_HOME/oriel/windows (or ~/.config/oriel/windows); created on demand.
std::string WindowsDirectory();

// The native path for a DOS or native path: the drive mapped, separators turned to "/",
// each component matched case-insensitively when it does not exist exactly. A component
// with no match keeps the given spelling, so a new file keeps the name it was given.
// Empty when the path names a drive the table does not have.
std::string NativePath(std::string_view path);

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
// Creates one directory level. Returns the DOS error code: 0 done, 3 path not found,
// 5 access denied (also for a directory that exists already).
int CreateDir(std::string_view path);
// True when both paths resolve to the same existing file (whatever their spelling).
bool SameFile(std::string_view a, std::string_view b);
// True when the names are equal but for the case of their letters.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// The run-time library's helpers; "\", "/" and ":" end a directory part.
ShortString ExtractFileName(const ShortString& path);
ShortString ExtractFilePath(const ShortString& path); // with its trailing separator
ShortString ExtractFileExt(const ShortString& path);  // with its dot; empty when none
ShortString ChangeFileExt(const ShortString& path, const ShortString& extension);

} // namespace oriel
