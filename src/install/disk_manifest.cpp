#include "install/disk_manifest.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"

#include <cctype>
#include <cerrno>
#include <sys/stat.h>

namespace oriel {

namespace {

constexpr std::size_t DigestLength = 64;

bool IsDigest(std::string_view text) {
    if (text.size() != DigestLength)
        return false;
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

std::optional<std::string> ManifestDigest(std::string_view manifest, std::string_view name) {
    while (!manifest.empty()) {
        const std::size_t lf = manifest.find('\n');
        std::string_view line = manifest.substr(0, lf);
        // A last line without a newline consumes the rest; otherwise lf + 1 drops the newline too,
        // so every pass shortens the text and the loop ends.
        manifest.remove_prefix(lf == std::string_view::npos ? manifest.size() : lf + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // "HEX  NAME" (text mode) or "HEX *NAME" (binary mode).
        if (line.size() < DigestLength + 2 || !IsDigest(line.substr(0, DigestLength)) ||
            line[DigestLength] != ' ' ||
            (line[DigestLength + 1] != ' ' && line[DigestLength + 1] != '*'))
            continue;
        // The name starts at offset 66, after 64 digits, a blank and the mode character.
        if (SameNameIgnoringCase(line.substr(DigestLength + 2), name))
            return LowerCase(line.substr(0, DigestLength));
    }
    return std::nullopt;
}

DiskManifest ReadDiskManifest(const std::string& directory) {
    DiskManifest manifest{NativePath(directory + "/" + std::string(ManifestName)), {}, {}};
    struct stat status {};
    if (::stat(manifest.path.c_str(), &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            manifest.problem = std::generic_category().message(errno);
        return manifest;
    }
    if (!S_ISREG(status.st_mode)) {
        manifest.problem = "not a regular file";
        return manifest;
    }
    try {
        manifest.text = ReadWholeFile(manifest.path);
    } catch (const EInOutError& error) {
        manifest.problem = error.Message();
    }
    return manifest;
}

} // namespace oriel
