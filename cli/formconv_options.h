// formconv's options: its two single forms and the options of its batch form.
#pragma once

#include "platform/option_table.h"

namespace oriel::formconv {

// Each value is the id of a row in Rows, and ApplyOption in the batch parser switches on it. A new
// option needs a value here, a row and a case there; without the case it falls to the default and
// is refused as unknown, as Text, Help and Version are among PATHs.
enum Option : int {
    Text,
    Format,
    OnlyTo,
    InPlace,
    Subdirectories,
    Jobs,
    DryRun,
    Quiet,
    Help,
    Version
};

// Designated initializers must stand in the order of OptionRow's members, and those left out take
// their defaults. PATH and "--" set no id: their kind tells what they are. The format names 16, 32
// and stream stand in the completion words, the help, the missing-value message, the usage text
// and UnknownFormat, so a new format has to be added to each.
inline constexpr OptionRow Rows[] = {
    {.names = "--text",
     .argument = "FORM.DFM",
     .help = "prints the form file as form text",
     .id = Text,
     .kind = OptionRow::Kind::Command,
     .value = {Completion::Kind::Files, {}}},
    {.names = "--format",
     .argument = "FORMAT",
     .help = "the binary form written and compared with: 16 (the default: the 16-bit\n"
             "form file), 32 (a 32-bit resource form file) or stream (a bare object\n"
             "stream); in the single forms it comes first",
     .id = Format,
     .value = {Completion::Kind::Words, "16 32 stream"},
     .missingValue = "--format needs 16, 32 or stream"},
    {.names = "PATH",
     .help = "a form file, a directory (its *.dfm and *.txt files) or a quoted\n"
             "wildcard pattern ('forms/*.DFM'); @LISTFILE: one PATH a line",
     .kind = OptionRow::Kind::Operand},
    {.names = "-t, -b",
     .help = "converts only to text, only to binary (skips the others)",
     .id = OnlyTo},
    {.names = "-i", .help = "converts in place: same name, the other format", .id = InPlace},
    {.names = "-s", .help = "walks subdirectories (not through links)", .id = Subdirectories},
    {.names = "-j",
     .argument = "N",
     .help = "converts N files at a time (default: one per core)",
     .id = Jobs,
     .missingValue = "-j needs a number of jobs"},
    {.names = "--dry-run",
     .help = "converts in memory and lists SOURCE -> TARGET, writes nothing",
     .id = DryRun},
    {.names = "-q", .help = "prints nothing but errors and warnings", .id = Quiet},
    {.names = "--",
     .help = "ends the options (two PATHs alone are FORM.TXT FORM.DFM)",
     .kind = OptionRow::Kind::EndOfOptions},
    {.names = "-h, --help", .help = "prints this help", .id = Help},
    {.names = "--version", .help = "prints the version", .id = Version},
};

// The usage text is written by hand and not built from Rows, so an option added there must be
// added here too. groupsLetters allows "-si" for -s -i. With dashIsOperand false a lone "-" does
// not name standard input; the batch parser also refuses it after "--".
inline constexpr OptionTable Options{
    .program = "formconv",
    .usage = "usage: formconv FORM.TXT FORM.DFM   convert form text to a binary form file\n"
             "       formconv --text FORM.DFM     print a binary form file as form text\n"
             "       formconv [-b | -t] [-i] [-s] [-j N] [--dry-run] [-q] PATH... | @LISTFILE\n"
             "                                    convert form files, each to the other format\n"
             "       formconv --format 16|32|stream ...\n"
             "                                    any of them with the binary form chosen\n",
    .rows = Rows,
    .notes =
        "Exit status: 0 done, warnings or not; 1 failed; 2 usage error; 135 (128 + SIGBUS) an\n"
        "input cut short while it was read.\n",
    .groupsLetters = true,
    .dashIsOperand = false,
    .operands = {Completion::Kind::Files, {}},
};

} // namespace oriel::formconv
