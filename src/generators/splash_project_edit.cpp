/*
 * Filters the project text in memory and hands the result to the whole-file writer, so a failed
 * read ends the work before anything is written.
 */
#include "generators/splash_project_edit.h"

#include "generators/splash_files.h"
#include "platform/dos_file.h"

namespace oriel {

std::string ProjectTextWithoutSplashCreation(std::string_view text) {
    std::string kept;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const std::string_view line = text.substr(at, end - at);
        // CR LF is taken as one ending, otherwise its LF would add an empty line. After an unended
        // last line the position passes the text's size, which ends the loop.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            at = end + 2;
        else
            at = end + 1;
        if (line != SplashCreateFormLine) {
            kept += line;
            kept += "\r\n";
        }
    }
    return kept;
}

void RemoveSplashCreation(std::string_view projectFile) {
    WriteSplashFile(projectFile, ProjectTextWithoutSplashCreation(ReadWholeFile(projectFile)));
}

} // namespace oriel
