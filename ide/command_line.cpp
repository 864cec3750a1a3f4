#include "ide/command_line.h"

#include "ide/ide_options.h"
#include "platform/argument_reader.h"

#include <cstdlib>

namespace oriel::ide {

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine line;
    ArgumentReader reader(Options, argc, argv);
    while (const std::optional<Argument> argument = reader.Next()) {
        if (!argument->option) {
            if (!line.project.empty()) {
                line.error =
                    "only one project can be opened, not also " + std::string(argument->spelling);
                return line;
            }
            line.project = argument->spelling;
            continue;
        }
        switch (argument->option->id) {
        case Help:
            line.mode = CommandLine::Mode::Usage;
            return line;
        case Version:
            line.mode = CommandLine::Mode::Version;
            return line;
        case List:
        case Script:
            if (line.mode != CommandLine::Mode::Window) {
                line.error = "--list and --script cannot be combined";
                return line;
            }
            line.mode =
                argument->option->id == List ? CommandLine::Mode::List : CommandLine::Mode::Script;
            line.script = argument->value;
            break;
        }
    }
    line.error = reader.Error();
    // A second mode is refused before its missing script file.
    if (reader.LackingValue() && reader.LackingValue()->id == Script &&
        line.mode != CommandLine::Mode::Window)
        line.error = "--list and --script cannot be combined";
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
