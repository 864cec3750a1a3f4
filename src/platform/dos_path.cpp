/*
 * Turns DOS paths into native ones and offers the usual file operations and name splitting on top.
 * NativePath replaces a drive letter by its directory from the drive table, accepts both kinds of
 * slash, and finds the real spelling of components given in another case through
 * DirectoryListings. The file operations resolve their paths with it first and treat an empty
 * result as an invalid drive. Those that create, rename or remove an entry then forget the listing
 * of its directory, so that the next lookup reads it afresh. The Extract functions and
 * ChangeFileExt work on the text alone.
 */
#include "platform/dos_path.h"

#include "platform/directory_listings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace oriel {

namespace {

char DriveKey(char letter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

// ORIEL_DRIVES holds entries such as "D=/srv/data;E=/mnt". They are applied after the built-in
// drives, so they can replace C and Z, and the last of two entries for one letter wins. An entry
// of another form is skipped; the minimum of three characters keeps out "D=", which would give an
// empty directory.
std::map<char, std::string> DefaultDrives() {
    std::map<char, std::string> drives{{'Z', "/"}, {'C', HomeDirectory()}};
    if (const char* extra = std::getenv("ORIEL_DRIVES")) {
        std::string_view rest(extra);
        while (!rest.empty()) {
            const auto end = rest.find(';');
            const std::string_view entry = rest.substr(0, end);
            if (entry.size() >= 3 && entry[1] == '=' &&
                std::isalpha(static_cast<unsigned char>(entry[0])))
                drives[DriveKey(entry[0])] = std::string(entry.substr(2));
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
    }
    return drives;
}

// Filled from the environment at the first use; later changes to the variables count only after
// Reset.
std::map<char, std::string>& Drives() {
    static std::map<char, std::string> drives = DefaultDrives();
    return drives;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// lstat does not follow a link, so a link whose target is gone still exists here.
bool ExistsAsGiven(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// path with name appended as one more component (as std::filesystem::path's /= does).
void Append(std::string& path, const std::string& name) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
}

// The entry of directory that matches name: itself when it exists exactly, else the first
// case-insensitive match in name order, else name as given. knownMissing: name was just
// found not to exist exactly; directoryStatus: the directory's reading, when just taken.
std::string MatchComponent(const std::string& directory, const std::string& name, bool knownMissing,
                           const struct stat* directoryStatus) {
    // The listings leave out both of these names, so they could not be matched there.
    if (name == "." || name == "..")
        return name;
    if (!knownMissing) {
        std::string exact = directory;
        Append(exact, name);
        if (ExistsAsGiven(exact))
            return name;
    }
    const std::string best =
        DirectoryListings::FirstCaseBlindMatch(directory, name, directoryStatus);
    // Keeping an unmatched name lets a path to a file yet to be created resolve as well.
    return best.empty() ? name : best;
}

// The names of a path's components, separators dropped.
std::vector<std::string> Components(std::string_view rest) {
    std::vector<std::string> names;
    while (!rest.empty()) {
        while (!rest.empty() && IsSeparator(rest[0]))
            rest.remove_prefix(1);
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        // Only separators were left, as at the end of "DOCS\".
        if (end == 0)
            break;
        names.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return names;
}

std::string Joined(const std::string& base, const std::vector<std::string>& names,
                   std::size_t count) {
    std::string joined = base;
    for (std::size_t i = 0; i < count; ++i)
        Append(joined, names[i]);
    return joined;
}

bool IsPathDelimiter(char c) {
    return c == '\\' || c == '/' || c == ':';
}

// Positions count from 1, so 0 is free to mean that there is no delimiter.
int LastDelimiter(const ShortString& path) {
    for (int i = path.Length(); i >= 1; --i)
        if (IsPathDelimiter(path[i]))
            return i;
    return 0;
}

} // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace DriveTable {
std::optional<std::string> Get(char letter) {
    const auto it = Drives().find(DriveKey(letter));
    if (it == Drives().end())
        return std::nullopt;
    return it->second;
}
void Set(char letter, const std::string& directory) {
    Drives()[DriveKey(letter)] = directory;
}
void Remove(char letter) {
    Drives().erase(DriveKey(letter));
}
void Reset() {
    Drives() = DefaultDrives();
}
// In alphabetical order, as the map is sorted by its upper-case keys: "CZ" with the built-in
// drives alone.
std::string Letters() {
    std::string letters;
    for (const auto& [letter, directory] : Drives())
        letters += letter;
    return letters;
}
} // namespace DriveTable

// WINDIR wins, then XDG_CONFIG_HOME, then .config in the home directory; a variable set to nothing
// counts as unset. The path is returned even when it could not be created.
std::string WindowsDirectory() {
    std::string directory;
    if (const char* windir = std::getenv("WINDIR"); windir && *windir) {
        directory = windir;
    } else {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        directory = (config && *config ? std::string(config) : HomeDirectory() + "/.config") +
                    "/oriel/windows";
    }
    std::error_code ec;
    fs::create_directories(directory, ec);
    return directory;
}

// With C on /home/u, holding Docs/read.txt, "C:\docs\READ.TXT" does not exist as given, nor does
// /home/u/docs, so matching starts at /home/u. There "docs" becomes Docs, and in Docs "READ.TXT"
// becomes read.txt. The result is empty only for a letter without a drive.
std::string NativePath(std::string_view path) {
    std::string base;
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        const auto drive = DriveTable::Get(rest[0]);
        if (!drive)
            return {};
        base = *drive;
        // "C:a" and "C:\a" give the same path, because the separators after the colon are dropped;
        // a drive has no current directory of its own.
        rest.remove_prefix(2);
    } else if (!rest.empty() && IsSeparator(rest[0])) {
        base = "/";
    }
    const std::vector<std::string> names = Components(rest);
    if (names.empty())
        return base.empty() ? "." : base;

    // Most paths exist as given; then every component matches itself.
    std::string resolved = Joined(base, names, names.size());
    if (ExistsAsGiven(resolved))
        return resolved;

    // The longest leading part that exists as given needs no matching either.
    std::size_t exact = names.size() - 1;
    struct stat status {};
    bool statusTaken = false;
    for (; exact > 0; --exact) {
        resolved = Joined(base, names, exact);
        // stat, not lstat: a leading part has to lead somewhere, so a dangling link does not count
        // here.
        if (::stat(resolved.c_str(), &status) == 0) {
            statusTaken = true;
            break;
        }
    }
    if (exact == 0)
        resolved = base;

    // Only the last name was looked at with lstat(); a dangling link counts as existing.
    const bool lastOnlyMissing = exact == names.size() - 1;
    for (std::size_t i = exact; i < names.size(); ++i) {
        const bool first = i == exact;
        // The status taken above describes resolved only before the first name is added, so later
        // rounds pass null and the listing takes its own.
        Append(resolved, MatchComponent(resolved, names[i], first && lastOnlyMissing,
                                        first && statusTaken ? &status : nullptr));
    }
    return resolved;
}

bool FileExists(std::string_view path) {
    std::error_code ec;
    const std::string native = NativePath(path);
    return !native.empty() && fs::is_regular_file(native, ec);
}

bool DirectoryExists(std::string_view path) {
    std::error_code ec;
    const std::string native = NativePath(path);
    return !native.empty() && fs::is_directory(native, ec);
}

// A directory is refused. For a link to a regular file the link goes and its target stays, as
// remove does not follow links.
bool DeleteFile(std::string_view path) {
    std::error_code ec;
    const std::string native = NativePath(path);
    if (native.empty() || !fs::is_regular_file(native, ec) || !fs::remove(native, ec))
        return false;
    DirectoryListings::ForgetParentOf(native);
    return true;
}

bool RenameFile(std::string_view from, std::string_view to) {
    std::error_code ec;
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    // The test for an existing target is needed because rename would silently replace a file
    // there.
    if (source.empty() || target.empty() || !fs::exists(source, ec) || fs::exists(target, ec))
        return false;
    fs::rename(source, target, ec);
    // Both listings go, whether the rename worked or not; an extra reading costs little, a stale
    // listing gives wrong names.
    DirectoryListings::ForgetParentOf(source);
    DirectoryListings::ForgetParentOf(target);
    return !ec;
}

// Returns 0 when the directory was made, 3 for an invalid drive or a missing parent, and 5 when
// the name is taken or the system refuses.
int CreateDir(std::string_view path) {
    const std::string native = NativePath(path);
    if (native.empty())
        return 3;
    std::error_code ec;
    if (fs::exists(native, ec))
        return 5;
    const fs::path parent = fs::path(native).parent_path();
    // A single relative name has an empty parent, which stands for the current directory and needs
    // no check.
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return 3;
    const bool created = fs::create_directory(native, ec) && !ec;
    DirectoryListings::ForgetParentOf(native);
    if (!created)
        return 5;
    return 0;
}

// Compares the files, not the paths: two links to one file are the same. When a file cannot be
// looked up the answer is false.
bool SameFile(std::string_view a, std::string_view b) {
    std::error_code ec;
    const std::string first = NativePath(a);
    const std::string second = NativePath(b);
    return !first.empty() && !second.empty() && fs::equivalent(first, second, ec) && !ec;
}

// In "C:\DOCS\A.TXT" the last delimiter is at 8, so the copy starts at 9 and gives "A.TXT".
// Without a delimiter it starts at 1 and gives the whole path.
ShortString ExtractFileName(const ShortString& path) {
    return Copy(path, LastDelimiter(path) + 1, ShortString::MaxLength);
}

// Keeps the delimiter, giving "C:\DOCS\" for the same path, so that path and name joined again
// make the original.
ShortString ExtractFilePath(const ShortString& path) {
    return Copy(path, 1, LastDelimiter(path));
}

// The search stops at a delimiter, so the dot in "DIR.X\FILE" is not taken for an extension. The
// result includes its dot: "A.TAR.GZ" gives ".GZ".
ShortString ExtractFileExt(const ShortString& path) {
    for (int i = path.Length(); i >= 1 && !IsPathDelimiter(path[i]); --i)
        if (path[i] == '.')
            return Copy(path, i, ShortString::MaxLength);
    return {};
}

ShortString ChangeFileExt(const ShortString& path, const ShortString& extension) {
    // Starts just past the end, so a name without a dot is kept whole and gets the extension
    // added. In "A.TXT" the dot sets end to 2, one character is kept, and ".BAK" makes "A.BAK";
    // extension must bring its own dot.
    int end = path.Length() + 1;
    for (int i = path.Length(); i >= 1 && !IsPathDelimiter(path[i]); --i)
        if (path[i] == '.') {
            end = i;
            break;
        }
    return Copy(path, 1, end - 1) + extension;
}

} // namespace oriel
