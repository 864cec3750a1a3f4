/*
 * Picks the show lines out of a program's output and makes them comparable. ShownWindows splits
 * the result of ShowLines into blocks, and VisibleLines filters lines of the same form, telling a
 * control from its items by the bracket after the name.
 */
#include "support/show_lines.h"

#include <regex>
#include <set>
#include <sstream>

namespace oriel::test {
namespace {

// "show: NAME KIND ..." or "show: NAME[I] ..." gives NAME.
std::string ControlName(const std::string& line) {
    // In "show: List[2] x" the name starts at 6 and the bracket is at 10, giving "List". With no
    // space or bracket after the name, the rest of the line is taken.
    const std::size_t start = line.find(' ') + 1;
    return line.substr(start, line.find_first_of(" [", start) - start);
}

bool IsItem(const std::string& line) {
    const std::size_t start = line.find(' ') + 1;
    const std::size_t end = line.find_first_of(" [", start);
    return end != std::string::npos && line[end] == '[';
}

} // namespace

std::vector<std::string> ShowLines(const std::string& out) {
    // Anchored at the end of the line, so similar text earlier in it is left alone.
    static const std::regex geometry(" at -?[0-9]+,-?[0-9]+ size [0-9]+,[0-9]+$");
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("show: "))
            lines.push_back(std::regex_replace(line, geometry, " at X,Y size W,H"));
    return lines;
}

std::vector<std::vector<std::string>> ShownWindows(const std::string& out) {
    std::vector<std::vector<std::string>> windows;
    for (const std::string& line : ShowLines(out)) {
        // A form's own line opens a block; lines before the first one are dropped. The item check
        // keeps an item whose text contains the same words from opening another.
        if (line.find(" form \"") != std::string::npos && !IsItem(line))
            windows.emplace_back();
        if (!windows.empty())
            windows.back().push_back(line);
    }
    return windows;
}

std::vector<std::string> VisibleLines(const std::vector<std::string>& lines) {
    static const std::regex hidden(" hidden( |$)");
    std::set<std::string> hiddenControls;
    std::vector<std::string> visible;
    for (const std::string& line : lines) {
        if (IsItem(line)) {
            // A control's line must come before its items, since they are dropped only once its
            // name is in the set.
            if (!hiddenControls.contains(ControlName(line)))
                visible.push_back(line);
        } else if (std::regex_search(line, hidden)) {
            hiddenControls.insert(ControlName(line));
        } else {
            visible.push_back(line);
        }
    }
    return visible;
}

} // namespace oriel::test
