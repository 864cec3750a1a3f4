/*
 * Turns the uses clause of a project file into full paths of its units and forms. Project keeps
 * the path and both lists; Reread clears and rebuilds the lists, so references to their elements
 * do not outlive it. Files beside the project are looked up together, other names one by one
 * through FullNativePath. SameFileName compares names in that same full form.
 */
#include "ide/project.h"

#include "platform/directory_listings.h"
#include "platform/dos_path.h"
#include "platform/short_string.h"

#include <algorithm>
#include <filesystem>

namespace oriel::ide {

namespace fs = std::filesystem;

namespace {

// True for an absolute path with no empty, "." or ".." component and no separator at its end:
// one that fs::absolute and lexically_normal would give back unchanged.
bool IsNormalAbsolute(std::string_view path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/')
        return false;
    // The last component ends at the size of the text, and start then passes it. "/a/b" gives "a"
    // (1 to 2) and "b" (3 to 4), then start is 5 and the loop ends.
    for (std::size_t start = 1; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// A file name with no directory part, one that names an entry of the directory it is in.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

// FullNativePath for each path; those that name a plain file in directory (a normal absolute
// path) are looked up in one reading of it.
std::vector<std::string> FullNativePaths(const std::vector<std::string>& paths,
                                         const std::string& directory) {
    std::vector<std::string> full(paths.size());
    // beside[k] is the position in paths of names[k]. With directory "/p" and paths /p/A.PAS,
    // /q/B.PAS, /p/C.PAS, beside holds 0 and 2, and names holds A.PAS and C.PAS.
    std::vector<std::size_t> beside;
    std::vector<std::string> names;
    const std::string prefix = directory + "/";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string_view path = paths[i];
        if (IsNormalAbsolute(directory) && path.starts_with(prefix) &&
            IsPlainName(path.substr(prefix.size()))) {
            beside.push_back(i);
            names.emplace_back(path.substr(prefix.size()));
        }
    }
    const std::vector<std::string> spellings = DirectoryListings::Spellings(directory, names);
    // Spellings are matched by position, so a result of another length cannot be used; clearing
    // beside then sends every path through FullNativePath.
    if (spellings.size() == names.size())
        for (std::size_t k = 0; k < beside.size(); ++k)
            full[beside[k]] = prefix + spellings[k];
    else
        beside.clear();
    // beside is in ascending order, so one cursor is enough to tell which entries are filled
    // already.
    std::size_t next = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (next < beside.size() && beside[next] == i)
            ++next;
        else
            full[i] = FullNativePath(paths[i]);
    }
    return full;
}

} // namespace

std::string FullNativePath(std::string_view fileName) {
    const std::string native = NativePath(fileName);
    if (native.empty())
        return {};
    if (IsNormalAbsolute(native))
        return native;
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(native), ec);
    // lexically_normal works on the text alone, so the file need not exist. When no absolute path
    // can be made, the native name is returned as it is.
    return ec ? native : absolute.lexically_normal().string();
}

bool SameFileName(std::string_view a, std::string_view b) {
    if (SameFile(a, b))
        return true;
    const std::string left = FullNativePath(a), right = FullNativePath(b);
    // Two names that cannot be mapped both give empty text, and that must not count as a match.
    return !left.empty() && left == right;
}

Project::Project(std::string path, std::string_view source) : path_(std::move(path)) {
    // Must be set before Reread, which lists no units while it is false.
    pascal_ = SameText(ExtractFileExt(ShortString(path_)), ".DPR");
    Reread(source);
}

std::string Project::Directory() const {
    return fs::path(path_).parent_path().string();
}

std::string Project::UnitPath(int index) const {
    if (index == 0)
        return path_;
    // Units count from 1, so index 3 reads units_[2]; an index out of range gives an empty path.
    if (index < 1 || index > UnitTotal())
        return {};
    return units_[static_cast<std::size_t>(index - 1)].path;
}

std::string Project::FormPath(int index) const {
    // Forms count from 0, unlike units, and a form's index is not that of its unit.
    if (index < 0 || index >= FormTotal())
        return {};
    return forms_[static_cast<std::size_t>(index)];
}

void Project::Reread(std::string_view source) {
    units_.clear();
    forms_.clear();
    usesClauseReadable_ = true;
    if (!pascal_)
        return;
    const UsesClause clause = ReadUsesClause(source);
    usesClauseReadable_ = clause.state != UsesClause::State::Unreadable;
    const std::string directory = Directory();
    std::vector<std::string> given;
    for (const UsesEntry& entry : clause.entries) {
        if (entry.file.empty())
            continue; // a library unit, not part of the project
        const bool absolute =
            entry.file.starts_with('/') || (entry.file.size() > 1 && entry.file[1] == ':');
        given.push_back(absolute ? entry.file : directory + "/" + entry.file);
        // The path is filled in below, after the joint look-up. units_ and given grow in step, so
        // paths[i] belongs to units_[i].
        units_.push_back({entry.name, {}, entry.formName});
    }
    const std::vector<std::string> paths = FullNativePaths(given, directory);
    std::vector<std::string> formFiles;
    for (std::size_t i = 0; i < units_.size(); ++i) {
        units_[i].path = paths[i];
        // The form's path is made from the unit's finished path, so /p/MAIN.PAS gives /p/MAIN.DFM;
        // hence the second look-up comes after the first.
        if (!units_[i].formName.empty())
            formFiles.push_back(ChangeFileExt(ShortString(paths[i]), ".DFM").Str());
    }
    forms_ = FullNativePaths(formFiles, directory);
}

} // namespace oriel::ide
