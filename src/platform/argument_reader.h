// Reads a command line by a program's option table, one option or operand at a time, so
// each program acts on its options in its own order and stops where it likes.
//
// An argument that starts with "-" (and is not "-" alone, when the table says so) is an
// option; a long one is matched whole ("--dll=x" is unknown), a single-letter one that takes
// a value takes the rest of its argument ("-Iinc") or else the next argument, whatever it is.
// With grouped letters, "-si" is -s and then -i. "--", when the table has it, ends the options.
#pragma once

#include "platform/option_table.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace oriel {

struct Argument {
    const OptionRow* option = nullptr; // null for an operand
    std::string_view spelling = {};    // the option's name as given ("-s" of "-si"), or the operand
    std::string_view word = {};        // the whole argument the option came in ("-si")
    std::string_view value = {};       // the option's value
};

class ArgumentReader {
public:
    // The arguments after the program's name.
    ArgumentReader(const OptionTable& table, int argc, char** argv);

    // The next option or operand; nothing at the end, or at an argument that cannot be read,
    // which Error() then explains.
    std::optional<Argument> Next();

    // Why the last argument could not be read: "unknown option WORD", or the row's message
    // for a missing value. Empty at the end of the command line.
    const std::string& Error() const { return error_; }
    // The option whose value was missing, when that stopped the reading.
    const OptionRow* LackingValue() const { return lackingValue_; }
    // "unknown option WORD", for an option the program does not take where it is.
    static std::string Unknown(std::string_view word);

    // The arguments not read yet.
    std::span<char* const> Remaining() const { return arguments_.subspan(next_); }

private:
    std::optional<Argument> Fail(std::string reason);
    std::optional<Argument> ReadLetter();
    std::optional<Argument> WithValue(Argument argument, std::string_view attached);

    const OptionTable& table_;
    std::span<char* const> arguments_;
    std::size_t next_ = 0;
    bool optionsEnded_ = false;
    std::string_view group_; // the letters of a group not read yet
    std::string_view groupWord_;
    std::string error_;
    const OptionRow* lackingValue_ = nullptr;
};

} // namespace oriel
