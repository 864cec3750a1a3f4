// resconv's options.
#pragma once

#include "platform/option_table.h"

namespace oriel::resconv {

// The ids by which ApplyOption in resconv.cpp tells the options apart. Overwrite and NoOverwrite
// set the same flag, so the later one on the command line wins.
enum Option : int { Overwrite, NoOverwrite, Quiet, AllTypes, CodePage, Help, Version };

// One row for each option, with its short and long spellings under one id. The "--" row has no id,
// since its kind marks it as the end of the options.
inline constexpr OptionRow Rows[] = {
    {.names = "-o, --overwrite",
     .help = "replaces an existing target (the default)",
     .id = Overwrite},
    {.names = "-n, --no-overwrite",
     .help = "keeps an existing target and fails",
     .id = NoOverwrite},
    {.names = "-q, --quiet", .help = "prints no line for each bitmap and no note", .id = Quiet},
    {.names = "-a, --all-types",
     .help = "converts every resource type, not only bitmaps",
     .id = AllTypes},
    {.names = "--codepage",
     .argument = "N",
     .help = "the code page of the 8-bit texts (default 1252)",
     .id = CodePage,
     .missingValue = "--codepage needs a code page number"},
    {.names = "-h, --help", .help = "prints this help", .id = Help},
    {.names = "--version", .help = "prints the version", .id = Version},
    {.names = "--", .help = "ends the options", .kind = OptionRow::Kind::EndOfOptions},
};

// The usage text repeats the spellings in Rows by hand, so the two must be changed together. Its
// nested brackets show that --codepage goes with --all-types, which ParseArguments enforces. The
// operand pattern matches .res and .dcr in any mix of letter case, such as LOGO.Res.
inline constexpr OptionTable Options{
    .program = "resconv",
    .usage = "usage: resconv [-o|--overwrite] [-n|--no-overwrite] [-q|--quiet] "
             "[-a|--all-types [--codepage N]] SOURCE [TARGET]\n",
    .summary =
        "Converts the bitmaps of a 16-bit resource file (.res, .dcr) into a 32-bit resource file.\n"
        "TARGET defaults to SOURCE with its extension's first letter and 32 (.res gives .r32).\n",
    .rows = Rows,
    .notes = "Exit status: 0 done, 1 failed, 2 usage error.\n",
    .operands = {Completion::Kind::Files, "*.@([rR][eE][sS]|[dD][cC][rR])"},
};

} // namespace oriel::resconv
