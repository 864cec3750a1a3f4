// Sections Experts and Modules of DELPHI.INI: one entry per library, "Name=PATH".
#pragma once

#include "platform/short_string.h"

#include <optional>
#include <string>
#include <vector>

namespace oriel::ide {

struct ExpertsEntry {
    ShortString key;
    ShortString library;
};

// The entries of section Experts of the DELPHI.INI in the Windows directory, in the order
// of the file; empty when the file or the section is missing. Raises EInOutError
// ("cannot read PATH: REASON") when the file is there but cannot be read.
std::vector<ExpertsEntry> ReadExpertsSection();

// The entries of section Modules: libraries that the IDE loads for other programs' sake (a
// version-control library, say) and never calls.
std::vector<ExpertsEntry> ReadModulesSection();

// When section Experts names no library: what the user is told (the file that was read, and
// what sets it up, or that the library installed with the IDE, installed, was loaded instead).
// Nothing otherwise.
std::optional<std::string> NoExpertLibraryNote(const std::optional<std::string>& installed = {});

} // namespace oriel::ide
