/*
 * Lists directory entries and matches names against DOS masks. Both listing functions go through
 * Entries, which maps the path to a native one and applies a caller's filter; failures yield fewer
 * or no names instead of an exception from the file system calls.
 */
#include "platform/dos_path_search.h"

#include "platform/dos_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace oriel {

namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

template <class Keep> std::vector<std::string> Entries(std::string_view directory, Keep keep) {
    std::vector<std::string> names;
    const std::string native = NativePath(directory);
    if (native.empty())
        return names;
    std::error_code ec;
    // A directory that cannot be opened sets ec and the loop never starts; an error while
    // advancing ends it with the names gathered so far. The filter gets its own error code, so one
    // unreadable entry is dropped without stopping the listing.
    for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (keep(*it, kind))
            names.push_back(it->path().filename().string());
    }
    return names;
}

} // namespace

std::vector<std::string> SubdirectoryNames(std::string_view directory) {
    return Entries(directory, [](const fs::directory_entry& entry, std::error_code& ec) {
        return entry.is_directory(ec);
    });
}

bool IsSymbolicLink(std::string_view path) {
    std::error_code ec;
    // symlink_status looks at the link itself, where status would follow it to its target. The
    // path is used as given, without drive mapping.
    return fs::is_symlink(fs::symlink_status(std::string(path), ec));
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    if (mask.empty())
        return name.empty();
    if (mask[0] == '*') {
        // Tries each length for "*", from nothing up to the whole name. For "a.BMP" against
        // "*.bmp", skip 0 fails on "a" and skip 1 matches ".BMP".
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (MatchesMask(name.substr(skip), mask.substr(1)))
                return true;
        return false;
    }
    if (name.empty() || (mask[0] != '?' && !SameLetter(mask[0], name[0])))
        return false;
    return MatchesMask(name.substr(1), mask.substr(1));
}

std::vector<std::string> MatchingFileNames(std::string_view directory, std::string_view mask) {
    std::vector<std::string> names =
        Entries(directory, [mask](const fs::directory_entry& entry, std::error_code& ec) {
            return entry.is_regular_file(ec) && MatchesMask(entry.path().filename().string(), mask);
        });
    // Byte order puts upper case before lower: "B.bmp" comes before "a.bmp".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace oriel
