// The projects opened last, the latest first, kept in the IDE's own settings directory (one
// full path a line in FILE "recent-projects"), never in DELPHI.INI.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace oriel::ide {

class RecentProjects {
public:
    static constexpr std::size_t Capacity = 8;

    // The list kept in the directory; empty when it has none or it cannot be read. An empty
    // directory keeps nothing.
    explicit RecentProjects(std::string directory);

    const std::vector<std::string>& Paths() const { return paths_; }
    // Puts the project at the front (where it is found only once) and writes the list;
    // raises EInOutError when it cannot be written (the list in memory has it all the same).
    void Add(std::string_view path);

private:
    std::string file_;
    std::vector<std::string> paths_;
};

// $XDG_CONFIG_HOME/oriel (or ~/.config/oriel).
std::string IdeSettingsDirectory();

} // namespace oriel::ide
