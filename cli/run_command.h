// Runs a program found on PATH, as a shell would without one: the arguments as they are, in a
// directory, standard input empty, standard output and standard error into a file.
#pragma once

#include <string>
#include <vector>

namespace oriel {

struct CommandRun {
    bool started = false; // false: the program was not found or could not be run
    int status = -1;      // its exit status; -1 when a signal ended it
};

CommandRun RunCommand(const std::vector<std::string>& arguments, const std::string& directory,
                      const std::string& outputFile);

} // namespace oriel
