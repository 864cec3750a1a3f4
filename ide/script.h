// Automation scripts: one command a line, "#" starts a comment (but a word "#RRGGBB" is a
// colour), an argument with blanks goes in double quotes (a doubled quote inside stands for
// one quote).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace oriel::ide {

struct ScriptWord {
    std::string text;
    bool quoted = false;
};

struct ScriptCommand {
    int line = 0;
    std::vector<ScriptWord> words; // words[0] is the command

    const std::string& Verb() const { return words.front().text; }
    int ArgumentCount() const { return static_cast<int>(words.size()) - 1; }
    const std::string& Argument(int index) const { return words.at(index + 1).text; }
};

// A script that cannot be read or a command that cannot apply, with its line.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& reason) : std::runtime_error(reason), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// The commands of a script, blank and comment lines left out; raises ScriptError for a
// quote that is not closed.
std::vector<ScriptCommand> ParseScript(std::string_view text);

} // namespace oriel::ide
