// The IDE's options.
#pragma once

#include "platform/option_table.h"

namespace oriel::ide {

// The ids tie a row of Rows to its option; a new option needs a value here and a row with that id.
enum Option : int { List, Script, Help, Version };

// Only --script takes an argument, so it alone carries the argument's name, its file completion
// and the message for a missing one.
inline constexpr OptionRow Rows[] = {
    {.names = "--list",
     .help = "no window: prints the Help menu and both gallery pages",
     .id = List},
    {.names = "--script",
     .argument = "FILE",
     .help = "no window: plays FILE on the experts",
     .id = Script,
     .value = {Completion::Kind::Files, {}},
     .missingValue = "--script needs a script file"},
    {.names = "-h, --help", .help = "prints this help", .id = Help},
    {.names = "--version", .help = "prints the version", .id = Version},
};

// The operand pattern takes either extension in any letter case: DEMO.DPR and unit1.Pas match,
// notes.txt does not.
inline constexpr OptionTable Options{
    .program = "ide",
    .usage = "usage: ide [PROJECT]\n"
             "       ide --list [PROJECT]\n"
             "       ide --script FILE [PROJECT]\n",
    .summary = "The IDE stand-in: loads the expert libraries named in DELPHI.INI of the Windows\n"
               "directory and opens PROJECT, if given.\n",
    .rows = Rows,
    .notes = "Exit status: 0 done, 1 failed, 2 usage error or a script stopped.\n",
    .operands = {Completion::Kind::Files, "*.@([dD][pP][rR]|[pP][aA][sS])"},
};

} // namespace oriel::ide
