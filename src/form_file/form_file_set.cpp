/*
 * Turns the names of a command line into a sorted list of distinct files and a list of problems.
 * Each name goes through one Collector, which takes it as a file, a directory or a pattern and
 * gathers paths with their device and inode numbers. Directories and patterns share one walk and
 * differ in the test for file names. Result then sorts and removes duplicates, after all names are
 * in.
 */
#include "form_file/form_file_set.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/short_string.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include <fnmatch.h>
#include <sys/stat.h>

namespace oriel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Wildcards = "*?[";

// Filters only what a directory name yields; a file named outright or matched by a pattern is
// taken whatever its extension.
bool IsFormFileName(const std::string& name) {
    const ShortString extension = UpperCase(ExtractFileExt(ShortString(name)));
    return extension.View() == ".DFM" || extension.View() == ".TXT";
}

bool MatchesPattern(const std::string& pattern, const std::string& name) {
    return ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

class Collector {
public:
    explicit Collector(bool subdirectories) : subdirectories_(subdirectories) {}

    void Name(const std::string& name) {
        const std::string native = NativePath(name);
        struct stat info {};
        const bool exists = !native.empty() && ::stat(native.c_str(), &info) == 0;
        // Read at once, before another call can change errno; it has meaning only when stat was
        // called and failed.
        const int error = errno;
        const std::size_t slash = name.find_last_of('/');
        const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
        // A name that exists is never a pattern: if "a[1].dfm" is there, it means that file.
        // Wildcards before the last slash don't count.
        if (!exists && last.find_first_of(Wildcards) != std::string::npos)
            Pattern(name, slash, last);
        else if (!exists)
            Problem(name, native.empty() ? "Invalid drive" : std::strerror(error));
        else if (S_ISDIR(info.st_mode))
            Directory(name, [](const std::string& entry) { return IsFormFileName(entry); });
        else if (S_ISREG(info.st_mode))
            Add(name, info);
        else
            Problem(name, "not a regular file");
    }

    // Moves the problems out, so it is to be called once.
    FormFileSet Result() {
        // Sorting first decides which path survives: if "a.dfm" and "b.dfm" are links to one file,
        // the second insert fails and "a.dfm" stays.
        std::sort(found_.begin(), found_.end());
        FormFileSet set;
        std::set<std::pair<dev_t, ino_t>> seen;
        for (const auto& [path, identity] : found_)
            if (seen.insert(identity).second)
                set.files.push_back(path);
        set.problems = std::move(problems_);
        return set;
    }

private:
    void Problem(const std::string& name, const std::string& reason) {
        problems_.push_back({name, reason});
    }
    void Add(const std::string& path, const struct stat& info) {
        found_.emplace_back(path, std::make_pair(info.st_dev, info.st_ino));
    }

    // The directory part is found as a DOS path; the last part is matched in it.
    void Pattern(const std::string& name, std::size_t slash, const std::string& last) {
        const std::string directory =
            slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
        // Earlier names may have filled both lists, so only growth tells whether this pattern gave
        // anything. An unreadable directory adds its own problem and isn't reported again as
        // matching nothing.
        const std::size_t before = found_.size();
        const std::size_t problemsBefore = problems_.size();
        Directory(
            directory.empty() ? "." : directory,
            [&](const std::string& entry) { return MatchesPattern(last, entry); }, directory);
        if (found_.size() == before && problems_.size() == problemsBefore)
            Problem(name, "no file matches");
    }

    // The regular files (or links to them) of a directory whose names are taken, and with
    // subdirectories those of the directories below. shown is the directory as paths show
    // it ("" for the current one).
    template <typename Taken>
    void Directory(const std::string& name, const Taken& taken,
                   std::optional<std::string> shown = std::nullopt) {
        // An empty shown is a real prefix, distinct from none given; "forms" and "forms/" both
        // give "forms/".
        const std::string prefix = shown ? *shown : (name.ends_with('/') ? name : name + "/");
        const std::string native = NativePath(name);
        std::error_code ec;
        fs::directory_iterator entries(native, ec);
        if (ec) {
            Problem(name, "Cannot read the directory: " + ec.message());
            return;
        }
        std::vector<std::string> subdirectories;
        for (const fs::directory_entry& entry : entries) {
            const std::string file = entry.path().filename().string();
            const std::string path = native + "/" + file;
            struct stat info {};
            if (::stat(path.c_str(), &info) != 0) {
                // A dangling link is no file; an entry out of reach otherwise (a link loop)
                // is a file lost.
                const int error = errno;
                // An entry that the name test would refuse is no loss, so its error goes
                // unreported.
                if (error != ENOENT && taken(file))
                    Problem(prefix + file, std::strerror(error));
                continue;
            }
            // The name test applies to files alone: a pattern's walk enters subdirectories whose
            // names don't match it.
            if (S_ISREG(info.st_mode) && taken(file)) {
                Add(prefix + file, info);
            } else if (subdirectories_ && S_ISDIR(info.st_mode)) {
                // stat has followed any link, so lstat must tell a real directory from a link to
                // one; following a link to a parent could walk in circles.
                struct stat link {};
                if (::lstat(path.c_str(), &link) == 0 && !S_ISLNK(link.st_mode))
                    subdirectories.push_back(file);
            }
        }
        // The same test goes down to each level. From the current directory, sub "a" is shown as
        // "a/", giving paths such as "a/main.dfm".
        for (const std::string& sub : subdirectories)
            Directory(prefix + sub, taken, prefix + sub + "/");
    }

    bool subdirectories_;
    std::vector<std::pair<std::string, std::pair<dev_t, ino_t>>> found_;
    std::vector<FormFileProblem> problems_;
};

// Drops control characters too, so the carriage return of a CR LF line end goes. The cast keeps
// bytes above 127, negative where char is signed, from counting as white space.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ')
        line.remove_prefix(1);
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ')
        line.remove_suffix(1);
    return line;
}

} // namespace

std::vector<std::string> ReadFormListFile(const std::string& path) {
    const std::string content = ReadWholeFile(path);
    std::vector<std::string> names;
    std::string_view rest = content;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        if (!line.empty() && !line.starts_with('#'))
            names.emplace_back(line);
        // The last line may lack a line feed. Going on would add 1 to npos, wrap to 0, remove
        // nothing and loop for ever.
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return names;
}

FormFileSet CollectFormFiles(const std::vector<std::string>& names, bool subdirectories) {
    Collector collector(subdirectories);
    for (const std::string& name : names)
        collector.Name(name);
    return collector.Result();
}

} // namespace oriel
