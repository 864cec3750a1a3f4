// The IDE's command line (ide_options.h): `ide [PROJECT]`, `ide --list [PROJECT]`,
// `ide --script FILE [PROJECT]`.
#pragma once

#include <string>

namespace oriel::ide {

struct CommandLine {
    enum class Mode { Window, List, Script, Usage, Version } mode = Mode::Window;
    std::string script;  // the script file (Script)
    std::string project; // empty: no project
    std::string error;   // why the command line cannot be used; empty when it can
};

// The arguments after the program's name; --help and --version end the reading.
CommandLine ParseCommandLine(int argc, char** argv);

// True when Qt can show windows: a platform was chosen (QT_QPA_PLATFORM) or an X or
// Wayland display is named.
bool DisplayAvailable();

} // namespace oriel::ide
