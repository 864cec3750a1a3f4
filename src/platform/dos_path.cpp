#include "platform/dos_path.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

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

std::map<char, std::string>& Drives() {
    static std::map<char, std::string> drives = DefaultDrives();
    return drives;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The entry of directory that matches name: itself when it exists exactly, else the first
// case-insensitive match in name order, else name as given.
std::string MatchComponent(const fs::path& directory, const std::string& name) {
    std::error_code ec;
    if (name == "." || name == ".." || fs::exists(fs::symlink_status(directory / name, ec)))
        return name;
    std::string best;
    for (fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (SameNameIgnoringCase(candidate, name) && (best.empty() || candidate < best))
            best = candidate;
    }
    return best.empty() ? name : best;
}

bool IsPathDelimiter(char c) {
    return c == '\\' || c == '/' || c == ':';
}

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
std::string Letters() {
    std::string letters;
    for (const auto& [letter, directory] : Drives())
        letters += letter;
    return letters;
}
} // namespace DriveTable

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

std::string NativePath(std::string_view path) {
    fs::path base;
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        const auto drive = DriveTable::Get(rest[0]);
        if (!drive)
            return {};
        base = *drive;
        rest.remove_prefix(2);
    } else if (!rest.empty() && IsSeparator(rest[0])) {
        base = "/";
    }
    fs::path resolved = base;
    while (!rest.empty()) {
        while (!rest.empty() && IsSeparator(rest[0]))
            rest.remove_prefix(1);
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        if (end == 0)
            break;
        const std::string name(rest.substr(0, end));
        resolved /= MatchComponent(resolved, name);
        rest.remove_prefix(end);
    }
    if (resolved.empty())
        return base.empty() ? "." : base.string();
    return resolved.string();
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

bool DeleteFile(std::string_view path) {
    std::error_code ec;
    const std::string native = NativePath(path);
    return !native.empty() && fs::is_regular_file(native, ec) && fs::remove(native, ec);
}

bool RenameFile(std::string_view from, std::string_view to) {
    std::error_code ec;
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    if (source.empty() || target.empty() || !fs::exists(source, ec) || fs::exists(target, ec))
        return false;
    fs::rename(source, target, ec);
    return !ec;
}

int CreateDir(std::string_view path) {
    const std::string native = NativePath(path);
    if (native.empty())
        return 3;
    std::error_code ec;
    if (fs::exists(native, ec))
        return 5;
    const fs::path parent = fs::path(native).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return 3;
    if (!fs::create_directory(native, ec) || ec)
        return 5;
    return 0;
}

bool SameFile(std::string_view a, std::string_view b) {
    std::error_code ec;
    const std::string first = NativePath(a);
    const std::string second = NativePath(b);
    return !first.empty() && !second.empty() && fs::equivalent(first, second, ec) && !ec;
}

ShortString ExtractFileName(const ShortString& path) {
    return Copy(path, LastDelimiter(path) + 1, ShortString::MaxLength);
}

ShortString ExtractFilePath(const ShortString& path) {
    return Copy(path, 1, LastDelimiter(path));
}

ShortString ExtractFileExt(const ShortString& path) {
    for (int i = path.Length(); i >= 1 && !IsPathDelimiter(path[i]); --i)
        if (path[i] == '.')
            return Copy(path, i, ShortString::MaxLength);
    return {};
}

ShortString ChangeFileExt(const ShortString& path, const ShortString& extension) {
    int end = path.Length() + 1;
    for (int i = path.Length(); i >= 1 && !IsPathDelimiter(path[i]); --i)
        if (path[i] == '.') {
            end = i;
            break;
        }
    return Copy(path, 1, end - 1) + extension;
}

} // namespace oriel
