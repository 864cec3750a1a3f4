#include "ide/script.h"

namespace oriel::ide {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<ScriptWord> WordsOf(std::string_view line, int lineNumber) {
    std::vector<ScriptWord> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (IsBlank(line[at])) {
            ++at;
        } else if (line[at] == '#') {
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
            const std::size_t start = at;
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
