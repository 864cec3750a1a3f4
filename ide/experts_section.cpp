/*
 * Lists the libraries named in two sections of DELPHI.INI and words the note shown when no expert
 * library is named. The file is used twice: its raw text yields the key names in file order, and
 * TIniFile then yields the value for each key. A missing file gives an empty list, while one that
 * is there but cannot be read raises EInOutError.
 */
#include "ide/experts_section.h"

#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oriel::ide {

namespace {

// The carriage return goes at the end only, so lines ending in CR LF read like those ending in LF.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The key names of the section, in order, each once.
std::vector<ShortString> KeysOf(std::string_view content, const char* section) {
    std::vector<ShortString> keys;
    bool inSection = false;
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        const std::string_view line = Trimmed(content.substr(0, lf));
        // The last line may lack a newline; the rest of the text is then dropped and the loop
        // ends.
        content.remove_prefix(lf == std::string_view::npos ? content.size() : lf + 1);
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            // "[ Experts ]" has its bracket at 10, so nine characters from 1 on are taken and
            // trimmed to "Experts". Without a closing bracket the rest of the line is the name.
            inSection = SameText(
                ShortString(Trimmed(line.substr(1, close == line.npos ? line.npos : close - 1))),
                section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || line.starts_with(';') || equals == std::string_view::npos)
            continue;
        const ShortString key(Trimmed(line.substr(0, equals)));
        bool known = false;
        // A repeated name is listed once, since the value is looked up by name and a second entry
        // would only repeat the lookup.
        for (const ShortString& seen : keys)
            known = known || SameText(seen, key);
        if (!known && !key.Empty())
            keys.push_back(key);
    }
    return keys;
}

[[noreturn]] void CannotRead(const std::string& path, const std::string& reason) {
    throw EInOutError("cannot read " + path + ": " + reason);
}

// The whole profile; raises EInOutError naming the file and the system's reason.
std::string ProfileText(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the type check
    // below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        CannotRead(path, std::strerror(errno));
    std::string text;
    struct stat info {};
    // The error is kept in a variable because close may overwrite errno before the message is
    // made.
    int error = ::fstat(fd, &info) != 0 ? errno : 0;
    if (!error && S_ISDIR(info.st_mode))
        error = EISDIR;
    if (!error && !S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Throws, which is why the descriptor is closed just before.
        CannotRead(path, "it is not a regular file");
    }
    char buffer[65536];
    while (!error) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before it delivered anything; it is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (error)
        CannotRead(path, std::strerror(error));
    return text;
}

// The NAME=PATH entries of a section of DELPHI.INI, in file order.
std::vector<ExpertsEntry> ReadLibrarySection(const char* section) {
    const TIniFile profile("DELPHI.INI");
    std::vector<ExpertsEntry> entries;
    // Only a missing file counts as empty. Other failures of stat fall through to ProfileText,
    // which raises them with a reason.
    struct stat info {};
    if (::stat(profile.FileName().c_str(), &info) != 0 && errno == ENOENT)
        return entries;
    for (const ShortString& key : KeysOf(ProfileText(profile.FileName()), section))
        entries.push_back({key, profile.ReadString(section, key, "")});
    return entries;
}

} // namespace

std::vector<ExpertsEntry> ReadExpertsSection() {
    return ReadLibrarySection("Experts");
}

std::vector<ExpertsEntry> ReadModulesSection() {
    return ReadLibrarySection("Modules");
}

std::optional<std::string> NoExpertLibraryNote(const std::optional<std::string>& installed) {
    try {
        if (!ReadExpertsSection().empty())
            return std::nullopt;
    } catch (const EInOutError&) {
        return std::nullopt; // a profile that cannot be read is reported where it is loaded
    }
    // Reached when the section yielded no entries, so the note just has to tell a missing file
    // from one without names.
    const std::string profile = TIniFile("DELPHI.INI").FileName();
    const std::string read = FileExists(profile) ? profile + " names none in section [Experts]"
                                                 : profile + " does not exist";
    if (installed)
        return "no expert library: " + read + "; loaded the one installed with the IDE, " +
               *installed;
    return "no expert library: " + read + "; install or scripts/run sets it up";
}

} // namespace oriel::ide
