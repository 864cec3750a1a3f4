/*
 * Translates between native paths and drive-letter paths by comparing them as lists of names, so
 * separators and doubled slashes drop out early. The system's working directory is read afresh on
 * each query, while the current drive and a map of remembered directories are process-wide state.
 * ExpandFileName builds on the current directory functions, and ChDir builds on ExpandFileName.
 * State changes come only after the system has accepted the new directory, so a raised error
 * leaves the drive and the map as they were.
 */
#include "platform/dos_path_current.h"

#include "platform/dos_path.h"
#include "platform/exceptions.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace oriel {

namespace {

// The drive made current last (0: none yet) and the directory made current on each drive.
char currentDrive = 0;
// Keys are upper-case letters and values full DOS paths. As a static inside a function, the map is
// built on first use and does not depend on the order of static initialization.
std::map<char, std::string>& DriveDirectories() {
    static std::map<char, std::string> directories;
    return directories;
}

// The cast matters: toupper is undefined for a negative char other than EOF.
char DriveKey(char letter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Looks at the spelling alone, so "C:" and "C:REL" count, and so does a letter the table does not
// have.
bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// The names of a path between its separators, empty ones left out.
std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Runs one step past the last character so that the final name is closed too; "A\\B" with a
    // doubled separator gives A and B. The size test comes first and keeps path[i] in range.
    for (std::size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || IsSeparator(path[i])) {
            if (i > start)
                names.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    return names;
}

// Appends the components, "." staying where it is and ".." going up (never above the root).
void Resolve(std::vector<std::string>& names, const std::vector<std::string>& more) {
    for (const std::string& name : more) {
        if (name == ".")
            continue;
        // Going up from an empty list does nothing: {A} followed by "..", "..", "B" ends as {B}.
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
            continue;
        }
        names.push_back(name);
    }
}

// The root already ends in a separator, so the first name gets none: no names give "C:\", and A
// and B give "C:\A\B".
std::string DosPath(char drive, const std::vector<std::string>& names) {
    std::string path{drive, ':', '\\'};
    for (std::size_t i = 0; i < names.size(); ++i)
        path += (i ? "\\" : "") + names[i];
    return path;
}

std::string NativeJoined(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names)
        path += "/" + name;
    return path.empty() ? "/" : path;
}

// The components of the native path below the drive's directory; none when it lies elsewhere.
std::optional<std::vector<std::string>> BelowDrive(char drive,
                                                   const std::vector<std::string>& path) {
    const std::optional<std::string> directory = DriveTable::Get(drive);
    if (!directory)
        return std::nullopt;
    // Normalized like the path it is compared with. Whole names are compared, so "/mnt/d" does not
    // hold "/mnt/data", and a drive at "/" has no names and holds every absolute path.
    const std::vector<std::string> root =
        Components(fs::path(*directory).lexically_normal().string());
    // The size test must come first, or std::equal would read beyond the end of a shorter path.
    if (root.size() > path.size() || !std::equal(root.begin(), root.end(), path.begin()))
        return std::nullopt;
    return std::vector<std::string>(path.begin() + static_cast<std::ptrdiff_t>(root.size()),
                                    path.end());
}

std::string DosPathPreferring(char preferred, const std::string& native) {
    const std::vector<std::string> path = Components(fs::path(native).lexically_normal().string());
    if (preferred)
        if (const auto below = BelowDrive(preferred, path))
            return DosPath(preferred, *below);
    std::optional<std::vector<std::string>> best;
    char bestDrive = 0;
    for (const char drive : DriveTable::Letters())
        if (const auto below = BelowDrive(drive, path);
            below && (!best || below->size() < best->size())) {
            best = below;
            bestDrive = drive;
        }
    return best ? DosPath(bestDrive, *best) : std::string();
}

// The error_code form keeps a failure from surfacing as a filesystem_error; callers get
// EInOutError with code 3.
std::string NativeWorkingDirectory() {
    std::error_code ec;
    const fs::path directory = fs::current_path(ec);
    if (ec)
        throw EInOutError("Cannot read the current directory: " + ec.message(), 3);
    return directory.string();
}

void EnsureDriveKnown(char drive) {
    if (!std::isalpha(static_cast<unsigned char>(drive)) || !DriveTable::Get(drive))
        throw EInOutError(std::string("Invalid drive ") + drive + ":", 15);
}

// The first argument serves the message only, the second is the one used. An empty native path is
// how NativePath reports an unknown drive, so it is caught before chdir.
void ChangeNativeDirectory(const std::string& shown, const std::string& native) {
    if (native.empty() || ::chdir(native.c_str()) != 0)
        throw EInOutError(
            "Cannot change to the directory " + shown +
                (native.empty() ? ": no such drive" : ": " + std::string(std::strerror(errno))),
            3);
}

} // namespace

std::string DosPathOf(const std::string& native) {
    return DosPathPreferring(0, native);
}

std::string GetCurrentDir() {
    const std::string native = NativeWorkingDirectory();
    const std::string dos = DosPathPreferring(currentDrive, native);
    return dos.empty() ? native : dos;
}

// The system's directory comes first, as it may have changed without ChDir. A remembered directory
// that no longer exists gives way to the drive's root.
std::string GetDriveDir(char drive) {
    EnsureDriveKnown(drive);
    const char key = DriveKey(drive);
    const std::string current = GetCurrentDir();
    if (HasDrive(current) && DriveKey(current[0]) == key)
        return current;
    const auto remembered = DriveDirectories().find(key);
    if (remembered != DriveDirectories().end() && DirectoryExists(remembered->second))
        return remembered->second;
    return std::string{key, ':', '\\'};
}

void ChDir(std::string_view path) {
    if (path.empty())
        throw EInOutError("Cannot change to an empty directory name", 3);
    // Expanded before anything changes, because a relative path depends on the present directory
    // and drive.
    const std::string full = ExpandFileName(path);
    ChangeNativeDirectory(std::string(path), NativePath(full));
    // A directory outside every drive has no letter; the current drive and the remembered
    // directories then stay as they are.
    if (HasDrive(full)) {
        currentDrive = DriveKey(full[0]);
        DriveDirectories()[currentDrive] = full;
    }
}

void ForgetCurrentDirectories() {
    currentDrive = 0;
    DriveDirectories().clear();
}

// GetDriveDir goes first since it rejects unknown drives. Setting the drive matters even when two
// drives cover the same directory, as GetCurrentDir then names it through this one.
void ChDrive(char drive) {
    const std::string directory = GetDriveDir(drive);
    ChangeNativeDirectory(directory, NativePath(directory));
    currentDrive = DriveKey(drive);
}

std::string ExpandFileName(std::string_view path) {
    std::vector<std::string> names;
    if (HasDrive(path)) {
        const char drive = path[0];
        path.remove_prefix(2);
        // "C:" and "C:REL" start from the drive's directory, "C:\REL" from its root. With "C:\A\B"
        // current, "C:..\X" becomes "C:\A\X". Only the relative form asks GetDriveDir, so a full
        // path on an unknown drive is expanded without an error.
        if (path.empty() || !IsSeparator(path[0])) {
            const std::string base = GetDriveDir(drive);
            names = Components(std::string_view(base).substr(2));
        }
        Resolve(names, Components(path));
        return DosPath(drive, names);
    }
    std::string native;
    if (!path.empty() && IsSeparator(path[0])) {
        Resolve(names, Components(path));
        native = NativeJoined(names);
    } else {
        const std::string base = GetCurrentDir();
        // Joined on the DOS side, so ".." stops at the drive's root and not at the native one:
        // "..\X" in "C:\" gives "C:\X".
        if (HasDrive(base)) {
            names = Components(std::string_view(base).substr(2));
            Resolve(names, Components(path));
            return DosPath(base[0], names);
        }
        names = Components(base);
        Resolve(names, Components(path));
        native = NativeJoined(names);
    }
    // A path from the native root is given a drive only here, the current one if it holds the
    // path; with none, the native spelling is returned.
    const std::string dos = DosPathPreferring(currentDrive, native);
    return dos.empty() ? native : dos;
}

} // namespace oriel
