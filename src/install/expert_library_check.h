// Whether an expanded file is an expert library, told from its ELF headers alone: a shared
// object of this machine's class, byte order and architecture whose dynamic symbol table
// exports the entry point INITEXPERT0012 as a function. Nothing is loaded or run.
#pragma once

#include <string>
#include <string_view>

namespace oriel {

// Empty when bytes are an expert library; otherwise what they are not, for a message
// ("it is not an ELF file", "it does not export INITEXPERT0012", ...).
std::string ExpertLibraryProblem(std::string_view bytes);

} // namespace oriel
