#include "ide/project.h"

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
    for (std::size_t start = 1; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view component = path.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        start = end + 1;
    }
    return true;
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
    return ec ? native : absolute.lexically_normal().string();
}

bool SameFileName(std::string_view a, std::string_view b) {
    if (SameFile(a, b))
        return true;
    const std::string left = FullNativePath(a), right = FullNativePath(b);
    return !left.empty() && left == right;
}

Project::Project(std::string path, std::string_view source) : path_(std::move(path)) {
    pascal_ = SameText(ExtractFileExt(ShortString(path_)), ".DPR");
    Reread(source);
}

std::string Project::Directory() const {
    return fs::path(path_).parent_path().string();
}

std::string Project::UnitPath(int index) const {
    if (index == 0)
        return path_;
    if (index < 1 || index > UnitTotal())
        return {};
    return units_[static_cast<std::size_t>(index - 1)].path;
}

std::string Project::FormPath(int index) const {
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
    const std::string directory = Directory() + "/";
    for (const UsesEntry& entry : clause.entries) {
        if (entry.file.empty())
            continue; // a library unit, not part of the project
        const bool absolute =
            entry.file.starts_with('/') || (entry.file.size() > 1 && entry.file[1] == ':');
        const std::string path = FullNativePath(absolute ? entry.file : directory + entry.file);
        units_.push_back({entry.name, path, entry.formName});
        if (!entry.formName.empty())
            forms_.push_back(FullNativePath(ChangeFileExt(ShortString(path), ".DFM").View()));
    }
}

} // namespace oriel::ide
