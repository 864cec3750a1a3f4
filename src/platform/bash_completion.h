// The bash completion of a program, written from its option table: the build writes one
// file per program into build/completions/.
#pragma once

#include "platform/option_table.h"

#include <span>
#include <string>
#include <string_view>

namespace oriel {

// A second table that a command word chooses (tessel --modern): once the word is on the
// command line, its options are offered instead.
struct CompletionVariant {
    std::string_view word;
    const OptionTable& table;
};

// The script: the values of the options as their rows say, the options' names (a row's long
// names, else its letters) where a word starts with "-", operands as the table says.
std::string BashCompletion(const OptionTable& table,
                           std::span<const CompletionVariant> variants = {});

} // namespace oriel
