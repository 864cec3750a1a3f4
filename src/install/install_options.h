// The installer's options.
#pragma once

#include "platform/option_table.h"

namespace oriel::install {

// main tells the options apart by these ids, which the rows below carry.
enum Option : int { Target, Help, Version };

// main tests for Help and Version and treats any other id as Target, so a new row needs its own
// branch there or it would start an installation.
inline constexpr OptionRow Rows[] = {
    {.names = "--target",
     .argument = "DIR",
     .help = "installs into DIR without a dialog, its messages on stderr",
     .id = Target,
     .value = {Completion::Kind::Directories, {}},
     .missingValue = "--target needs a directory"},
    {.names = "-h, --help", .help = "prints this help", .id = Help},
    {.names = "--version", .help = "prints the version", .id = Version},
};

// Parsing, help and usage errors share this table.
inline constexpr OptionTable Options{
    .program = "install",
    .usage = "usage: install [--target DIR]\n",
    .summary = "Without arguments the installer asks for the target directory in its dialog.\n",
    .rows = Rows,
    .notes = "Exit status: 0 installed, 1 not installed, 2 usage error.\n",
    .dashIsOperand = false,
};

} // namespace oriel::install
