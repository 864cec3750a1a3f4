#include "ide/script.h"

#include <cctype>

namespace oriel::ide {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// "#RRGGBB" as a whole word is a colour, not the start of a comment.
bool StartsColourWord(std::string_view rest) {
    if (rest.size() < 7 || (rest.size() > 7 && !IsBlank(rest[7])))
        return false;
    for (std::size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(rest[i])))
            return false;
    return true;
}

std::vector<ScriptWord> WordsOf(std::string_view line, int lineNumber) {
    std::vector<ScriptWord> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (IsBlank(line[at])) {
            ++at;
        } else if (line[at] == '#' && !StartsColourWord(line.substr(at))) {
            break;
        } else if (line[at] == '"') {
            ScriptWord word{"", true};
            for (++at;; ++at) {
                if (at >= line.size())
                    throw ScriptError(lineNumber, "the quoted argument is not closed");
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        word.text += '"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                word.text += line[at];
            }
            words.push_back(word);
        } else {
            const std::size_t start = at++;
            while (at < line.size() && !IsBlank(line[at]) && line[at] != '#' && line[at] != '"')
                ++at;
            words.push_back({std::string(line.substr(start, at - start)), false});
        }
    }
    return words;
}

} // namespace

std::vector<ScriptCommand> ParseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        const std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        ++lineNumber;
        std::vector<ScriptWord> words = WordsOf(line, lineNumber);
        if (!words.empty())
            commands.push_back({lineNumber, std::move(words)});
    }
    return commands;
}

} // namespace oriel::ide
