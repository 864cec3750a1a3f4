/*
 * Reads the arguments from left to right into a CommandLine and tests the environment for a
 * display. The first error, help or version request ends the reading, so what follows it is not
 * looked at. A caller has to check error before it uses the mode, since the mode may already be
 * set when an error is found.
 */
#include "ide/command_line.h"

#include <cstdlib>

namespace oriel::ide {

const char* const Usage = "usage: ide [PROJECT]\n"
                          "       ide --list [PROJECT]\n"
                          "       ide --script FILE [PROJECT]\n";

const char* const Help =
    "\n"
    "The IDE stand-in: loads the expert libraries named in DELPHI.INI of the Windows\n"
    "directory and opens PROJECT, if given.\n"
    "  --list         no window: prints the Help menu and both gallery pages\n"
    "  --script FILE  no window: plays FILE on the experts\n"
    "  -h, --help     prints this help\n"
    "  --version      prints the version\n"
    "Exit status: 0 done, 1 failed, 2 usage error or a script stopped.\n";

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.mode = CommandLine::Mode::Usage;
            return line;
        }
        if (argument == "--version") {
            line.mode = CommandLine::Mode::Version;
            return line;
        }
        // A mode other than Window means that one of the two was seen before, so a repeated --list
        // is refused as well.
        if ((argument == "--list" || argument == "--script") &&
            line.mode != CommandLine::Mode::Window) {
            line.error = "--list and --script cannot be combined";
            return line;
        }
        if (argument == "--list") {
            line.mode = CommandLine::Mode::List;
        } else if (argument == "--script") {
            if (i + 1 == arguments.size()) {
                line.error = "--script needs a script file";
                return line;
            }
            line.mode = CommandLine::Mode::Script;
            // The next argument is taken as it stands, even if it begins with a dash.
            line.script = arguments[++i];
        } else if (argument.starts_with("--") ||
                   (argument.starts_with("-") && argument.size() > 1)) {
            line.error = "unknown option " + argument;
            return line;
        } else if (line.project.empty()) {
            // A lone "-" gets here too, because the option test above wants more than one
            // character.
            line.project = argument;
        } else {
            line.error = "only one project can be opened, not also " + argument;
            return line;
        }
    }
    return line;
}

// A variable that is set but empty counts as unset.
bool DisplayAvailable() {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    return false;
}

} // namespace oriel::ide
