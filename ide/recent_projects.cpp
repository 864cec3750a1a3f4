/*
 * Keeps a list of project paths, newest first, one per line in a file, or only in memory when no
 * directory is given. The constructor reads the file once; Add changes the list and writes the
 * whole file again.
 */
#include "ide/recent_projects.h"

#include "ide/project.h"
#include "platform/dos_file.h"
#include "platform/exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace oriel::ide {

RecentProjects::RecentProjects(std::string directory)
    : file_(directory.empty() ? std::string() : directory + "/recent-projects") {
    if (file_.empty() || !std::filesystem::exists(file_))
        return;
    std::string text;
    try {
        text = ReadWholeFile(file_);
    } catch (const EInOutError&) {
        // A list that cannot be read is no error; the window starts with an empty one.
        return;
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line) && paths_.size() < Capacity;)
        if (!line.empty())
            paths_.push_back(line);
}

void RecentProjects::Add(std::string_view path) {
    // Taking the old entry out first keeps the file from being listed twice: with A, B, C, adding
    // C gives C, A, B.
    std::erase_if(paths_, [&](const std::string& kept) { return SameFileName(kept, path); });
    paths_.insert(paths_.begin(), std::string(path));
    if (paths_.size() > Capacity)
        paths_.resize(Capacity);
    if (file_.empty())
        return;
    std::string text;
    for (const std::string& kept : paths_)
        text += kept + "\n";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
    ReplaceFileAtomically(file_, text);
}

std::string IdeSettingsDirectory() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A variable set to empty text counts as unset. With HOME missing too, the result is relative:
    // ./.config/oriel.
    if (config && *config)
        return std::string(config) + "/oriel";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/oriel";
}

} // namespace oriel::ide
