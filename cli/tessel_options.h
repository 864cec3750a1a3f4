// tessel's options: those of the header converter and those of tessel --modern.
#pragma once

#include "platform/option_table.h"

namespace oriel::tessel {

// Ids for Rows. This enum and ModernOption are unscoped in one namespace, so their names must not
// clash, hence ModernUnit, ModernHelp and ModernVersion beside Unit, Help and Version. Both count
// from 0, which makes Dll and Library equal: an id means something only together with the table it
// came from.
enum Option : int { Dll, Unit, Implicit, Explicit, Type, Yes, Help, Version, Modern };

// Designated initialisers must keep the order in which OptionRow declares its fields, and fields
// left out take their defaults. A row with an argument names the value its option takes; --yes has
// none. The "--" row carries no id, since its kind marks it. Long help texts are broken by hand
// with \n. The value pattern of --dll spells out both letter cases, so it matches my.dll and
// MY.DLL alike.
inline constexpr OptionRow Rows[] = {
    {.names = "--dll",
     .argument = "NAME",
     .help = "the DLL (default: the header's name with .DLL); its base name names\n"
             "the library in the unit and the definition file NAME.DEF beside the\n"
             "header, whose export ordinals an implicit unit uses",
     .id = Dll,
     .value = {Completion::Kind::Files, "*.[dD][lL][lL]"}},
    {.names = "--unit",
     .argument = "FILE",
     .help = "the unit's file name (default: the header's name with .PAS); it is\n"
             "written as NAME.PAS beside the header",
     .id = Unit},
    {.names = "--implicit",
     .help = "routines bound by 'external ... index N' (the default)",
     .id = Implicit},
    {.names = "--explicit",
     .help = "routine variables filled by LoadLibrary/GetProcAddress",
     .id = Explicit},
    {.names = "--type",
     .argument = "C=PASCAL",
     .help = "maps the C type C (upper case) to PASCAL; repeatable",
     .id = Type},
    {.names = "-y, --yes", .help = "replaces an existing unit without asking", .id = Yes},
    {.names = "-h, --help", .help = "prints this help", .id = Help},
    {.names = "--version", .help = "prints the version", .id = Version},
    {.names = "--", .help = "ends the options", .kind = OptionRow::Kind::EndOfOptions},
    {.names = "--modern",
     .help = "converts a header of today's C libraries instead (tessel --modern\n"
             "--help tells how)",
     .id = Modern,
     .kind = OptionRow::Kind::Command},
};

// The program field is more than a label: write_completions also uses it as the name of the
// completion file. The operand pattern matches zlib.h and LIST.HPP but not zlib.c.
inline constexpr OptionTable Options{
    .program = "tessel",
    .usage =
        "usage: tessel [--dll NAME] [--unit FILE] [--implicit|--explicit] [--type C=PASCAL]...\n"
        "              [--yes] HEADER\n",
    .summary = "Converts the C header of a DLL into a Pascal import unit beside the header.\n",
    .rows = Rows,
    .notes =
        "Without --yes an existing unit is replaced only when the user agrees on a terminal.\n"
        "SOURCE_DATE_EPOCH, when set, gives the date and time in the unit's banner.\n"
        "Exit status: 0 done, 1 header not opened, 2 usage error, 3 unit not completely written,\n"
        "4 existing unit kept, 5 temporary file not created.\n",
    .operands = {Completion::Kind::Files, "*.[hH]*"},
};

// Ids for ModernRows, which ApplyModernOption switches on. A new option needs a name here, a row
// below and a case there; that switch has no default, so an id without a case would be accepted
// and do nothing.
enum ModernOption : int {
    Library,
    ModernUnit,
    Include,
    Define,
    Mode,
    LayoutTest,
    ModernHelp,
    ModernVersion,
    ModernSwitch
};

// The words offered for --mode only help completion; ApplyModernOption does the refusing, so a new
// mode has to be added in both places. The word --modern is also spelled out in Rows, in
// WantsModernConverter and in write_completions, and these must stay the same.
inline constexpr OptionRow ModernRows[] = {
    {.names = "--lib",
     .argument = "NAME",
     .help = "the library, as the linker names it (z for libz.so; default: the\n"
             "header's name without its extension)",
     .id = Library},
    {.names = "--unit",
     .argument = "FILE",
     .help = "the unit's file (default: the header's name with .pas, in the current\n"
             "directory); the unit is named after it and replaced if it exists",
     .id = ModernUnit},
    {.names = "-I",
     .argument = "DIR",
     .help = "searches DIR for included headers before the system's; repeatable",
     .id = Include,
     .value = {Completion::Kind::Directories, {}}},
    {.names = "-D",
     .argument = "NAME[=VALUE]",
     .help = "defines a macro before the header is read; repeatable",
     .id = Define},
    {.names = "--mode",
     .argument = "MODE",
     .help = "the unit's Free Pascal mode: delphi (the default) or objfpc",
     .id = Mode,
     .value = {Completion::Kind::Words, "delphi objfpc"}},
    {.names = "--layout-test",
     .help = "then writes, builds (cc, fpc) and runs beside the unit a C and a Pascal\n"
             "program that print the size and field offsets of every record, and\n"
             "prints each that differs as RECORD.FIELD: C OFFSET, Pascal OFFSET",
     .id = LayoutTest},
    {.names = "-h, --help", .help = "prints this help", .id = ModernHelp},
    {.names = "--version", .help = "prints the version", .id = ModernVersion},
    {.names = "--", .kind = OptionRow::Kind::EndOfOptions},
    // The word that chose this table, passed over wherever it stands among the options.
    {.names = "--modern", .id = ModernSwitch, .hidden = true},
};

// tessel_modern.cpp has a struct of the same name for the parsed values, so this table is written
// there as tessel::ModernOptions. The exit statuses in the notes are plain text: they have to be
// kept in step by hand with the constants in tessel_modern.cpp and tessel_layout_test.cpp.
inline constexpr OptionTable ModernOptions{
    .program = "tessel",
    .usage = "usage: tessel --modern [--lib NAME] [--unit FILE] [-I DIR]... [-D NAME[=VALUE]]...\n"
             "              [--mode delphi|objfpc] [--layout-test] HEADER\n",
    .summary = "Converts a C header and what it includes into a Free Pascal unit that imports the\n"
               "library's functions (cdecl, external).\n",
    .rows = ModernRows,
    .notes =
        "Declarations of the library's headers are written: the one given, those it includes\n"
        "with quotes, and those in the library's folders (each -I directory, and the header's\n"
        "own folder when that is not a system directory itself, as libxml/ or openssl/); the\n"
        "system's only where the library's need them. A Pascal keyword or a name taken already\n"
        "(letter case aside) gets _ appended. What cannot be translated is a comment.\n"
        "Exit status: 0 done, 1 header not read (its fault printed as FILE:LINE:COLUMN),\n"
        "2 usage error, 3 unit not written. With --layout-test also 1 when a size or offset\n"
        "differs, 3 when a layout program does not build or run.\n",
    .operands = {Completion::Kind::Files, "*.[hH]*"},
};

} // namespace oriel::tessel
