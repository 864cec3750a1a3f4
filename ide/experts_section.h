// Section Experts of DELPHI.INI: one entry per expert library, "Name=PATH".
#pragma once

#include "platform/short_string.h"

#include <vector>

namespace oriel::ide {

struct ExpertsEntry {
    ShortString key;
    ShortString library;
};

// The entries of section Experts of the DELPHI.INI in the Windows directory, in the order
// of the file; empty when the file or the section is missing.
std::vector<ExpertsEntry> ReadExpertsSection();

} // namespace oriel::ide
