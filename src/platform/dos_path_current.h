// The process's current drive and directory as DOS sees them: one current drive, and a current
// directory on each drive. The native working directory is the current directory of the
// current drive; DOS paths name it through the drive table.
#pragma once

#include <string>
#include <string_view>

namespace oriel {

// The DOS path of a native path: the drive whose directory holds it most closely, then its
// components joined by "\" ("C:\" for the drive's directory itself). Empty when no drive of
// the table holds it.
std::string DosPathOf(const std::string& native);

// The current directory of the current drive ("C:\SRC"); the native working directory when no
// drive holds it.
std::string GetCurrentDir();
// The current directory of a drive: the drive's root until a directory of it was made
// current. Raises EInOutError (15) for a drive the table does not have.
std::string GetDriveDir(char drive);

// Makes the directory current; a path with a drive also makes that drive current. Raises
// EInOutError (3) when the directory cannot be made current.
void ChDir(std::string_view path);
// Makes the drive current, with its own current directory. Raises EInOutError (15) for a
// drive the table does not have, (3) when its directory is gone.
void ChDrive(char drive);

// The full DOS path for a path: "X:REL" against drive X's current directory, "REL" against
// the current directory, "\" and "/" at the start naming the native root (as the path layer
// reads them); "." and ".." components resolved, the case kept as given, no trailing "\" but
// the root's.
std::string ExpandFileName(std::string_view path);

// Forgets the current drive and every drive's current directory, as in a fresh process (the
// native working directory stays).
void ForgetCurrentDirectories();

} // namespace oriel
