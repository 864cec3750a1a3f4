/*
 * Supplies the dialog's lists and translates a native directory into a DOS path. For that, the
 * drives' directories are compared with the path name by name and the deepest one that holds it
 * wins. DOS paths are then built up from a drive's root through InDirectory, which keeps the
 * backslashes single. A file system error while reading a directory shortens the list instead of
 * raising an exception.
 */
#include "tools/loader_directories.h"

#include "platform/dos_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace oriel {

namespace {
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts matter because tolower is undefined for negative values, which bytes above 127
        // have where char is signed.
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool MatchesDllMask(const std::string& name) {
    // A name must have something before the extension: "a.dll" matches, ".DLL" alone does not.
    return name.size() > 4 && SameNameIgnoringCase(name.substr(name.size() - 4), ".DLL");
}

ShortString DriveRoot(char letter) {
    return ShortString(std::string{letter, ':', '\\'});
}

// The entries of the directory that pass the test, sorted.
template <class Test> std::vector<std::string> Entries(const ShortString& directory, Test test) {
    std::vector<std::string> names;
    std::error_code ec;
    const std::string native = NativePath(directory.View());
    if (native.empty())
        return names;
    // With ec given to both steps, an unreadable directory yields an empty list, and a failure
    // midway keeps the names read so far.
    for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
        // Each entry has its own error, so one that cannot be examined is left out without ending
        // the loop.
        std::error_code entryError;
        if (test(*it, entryError) && !entryError)
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    return names;
}

// The path's components below the prefix, or false when the prefix does not hold it.
bool ComponentsBelow(const fs::path& prefix, const fs::path& path, std::vector<std::string>& rest) {
    // Whole names are compared, case included: "/usr" holds "/usr/lib", leaving "lib", but not
    // "/usrlocal".
    auto at = path.begin();
    for (const fs::path& component : prefix) {
        // A trailing slash shows up as an empty last component, which must not be matched against
        // a name.
        if (component.empty())
            continue;
        if (at == path.end() || *at != component)
            return false;
        ++at;
    }
    rest.clear();
    for (; at != path.end(); ++at)
        if (!at->empty())
            rest.push_back(at->string());
    return true;
}
} // namespace

std::vector<char> DriveLetters() {
    std::vector<char> letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (DriveTable::Get(letter))
            letters.push_back(letter);
    return letters;
}

ShortString DosDirectoryOf(const std::string& nativeDirectory) {
    const fs::path path = fs::path(nativeDirectory).lexically_normal();
    char bestDrive = 0;
    std::vector<std::string> bestRest;
    std::size_t bestDepth = 0;
    for (char letter : DriveLetters()) {
        const fs::path drive = fs::path(*DriveTable::Get(letter)).lexically_normal();
        const std::size_t depth = std::distance(drive.begin(), drive.end());
        std::vector<std::string> rest;
        // With C: at "/home/u/c" and Z: at "/", both hold "/home/u/c/tmp". C: has 4 components
        // against 1, so the result is "C:\tmp". At equal depth the earlier letter stays.
        if (ComponentsBelow(drive, path, rest) && (!bestDrive || depth > bestDepth)) {
            bestDrive = letter;
            bestRest = rest;
            bestDepth = depth;
        }
    }
    if (!bestDrive) {
        const std::vector<char> letters = DriveLetters();
        return letters.empty() ? ShortString() : DriveRoot(letters.front());
    }
    ShortString directory = DriveRoot(bestDrive);
    for (const std::string& component : bestRest)
        directory = InDirectory(directory, component);
    return directory;
}

std::vector<ShortString> DirectoryChain(const ShortString& directory) {
    std::vector<ShortString> chain;
    if (directory.Length() < 2)
        return chain;
    chain.push_back(DriveRoot(static_cast<char>(std::toupper(directory[1]))));
    ShortString current = chain.back();
    std::string component;
    for (int i = 4; i <= directory.Length() + 1; ++i) {
        if (i <= directory.Length() && directory[i] != '\\') {
            component += directory[i];
            continue;
        }
        // A doubled or trailing backslash leaves an empty name and adds no step.
        if (!component.empty())
            chain.push_back(current = InDirectory(current, component));
        component.clear();
    }
    return chain;
}

ShortString InDirectory(const ShortString& directory, const std::string& name) {
    // A root already ends in a backslash: "Z:\" and "tmp" give "Z:\tmp", not "Z:\\tmp".
    if (!directory.Empty() && directory[directory.Length()] == '\\')
        return directory + name;
    return directory + "\\" + name;
}

std::vector<std::string> Subdirectories(const ShortString& directory) {
    return Entries(directory, [](const fs::directory_entry& entry, std::error_code& ec) {
        // Links are followed, so a link to a directory is listed too.
        return entry.is_directory(ec);
    });
}

std::vector<std::string> ExpertLibraryFiles(const ShortString& directory) {
    return Entries(directory, [](const fs::directory_entry& entry, std::error_code& ec) {
        // The name is tested first, so the file type is looked up only for names that match.
        return MatchesDllMask(entry.path().filename().string()) && entry.is_regular_file(ec);
    });
}

} // namespace oriel
