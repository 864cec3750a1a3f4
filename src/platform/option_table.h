// A program's options, declared once: the argument reader reads the command line by them,
// --help prints their lines and the build writes the shell completion from them.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oriel {

// How the shell completes an option's value or an operand.
struct Completion {
    enum class Kind {
        Nothing,     // no word is offered
        Files,       // file names; with a pattern, those matching it and directories
        Directories, // directory names
        Words,       // the words of the pattern
    };
    Kind kind = Kind::Nothing;
    std::string_view pattern = {}; // a bash glob (extglob allowed) or, for Words, the words
};

struct OptionRow {
    enum class Kind {
        Option,       // read by the argument reader
        EndOfOptions, // "--": every argument after it is an operand
        Command,      // a word the program looks for before reading the options
                      // (formconv --text, tessel --modern): on the help and offered
        Operand,      // a line of the help about an operand, never offered
    };
    // As the help shows them, separated by ", ": "-y, --yes", "--dll", "-t, -b".
    std::string_view names = {};
    std::string_view argument = {}; // the value's name ("NAME"); empty for an option without one
    // The help line; a '\n' starts a further line, indented under the first. A row without
    // one is not on the help.
    std::string_view help = {};
    int id = 0; // what the program knows the option by
    Kind kind = Kind::Option;
    Completion value = {}; // how the value is completed
    // When the value is missing; empty: "option SPELLING needs a value".
    std::string_view missingValue = {};
    bool hidden = false; // read, but neither on the help nor offered by the completion
};

struct OptionTable {
    std::string_view program = {};
    std::string_view usage = {};   // the usage lines, each ending in '\n'
    std::string_view summary = {}; // the help's lines before the options
    std::span<const OptionRow> rows = {};
    std::string_view notes = {}; // the help's lines after the options
    // Single-letter options may share one argument ("-si", "-sj4").
    bool groupsLetters = false;
    // "-" alone is an operand (standard input, a file named so); else an unknown option.
    bool dashIsOperand = true;
    Completion operands = {}; // how an operand is completed
};

// The row one of whose names is the given spelling, with the kind given; null when none.
const OptionRow* FindOption(const OptionTable& table, std::string_view spelling,
                            OptionRow::Kind kind = OptionRow::Kind::Option);

// Each name of the row: "-y, --yes" gives "-y" and "--yes".
std::vector<std::string_view> RowNames(const OptionRow& row);

// The usage lines, a blank line, the summary, a line per row that is shown, the notes.
std::string HelpText(const OptionTable& table);

} // namespace oriel
