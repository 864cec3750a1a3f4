// Whether an expanded file is an expert library, told from its ELF headers and tables alone,
// each read where it lies, so that the rest of the file is never read: a shared object of this
// machine's class, byte order and architecture whose loadable segments lie within the file and
// whose dynamic symbol table exports the entry point INITEXPERT0012 as a function. Nothing is
// loaded or run.
#pragma once

#include <string>

namespace oriel {

// Empty when the file at nativePath is an expert library; otherwise what it is not, for a
// message ("it is not an ELF file", "it does not export INITEXPERT0012", ...). Raises
// EInOutError when the file cannot be opened or read.
std::string ExpertLibraryProblem(const std::string& nativePath);

} // namespace oriel
