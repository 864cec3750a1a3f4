// The list mode's output: the Help menu top-down and both gallery pages.
#pragma once

#include "ide/ide_host.h"

#include <cstdio>

namespace oriel::ide {

// "Help menu:" and one line per item (the caption, " (disabled)" after a disabled one),
// then "Projects:" and "Forms:" with one line per entry: its name, " — " and the first
// line of its description.
void PrintExpertList(IdeHost& host, std::FILE* out);

} // namespace oriel::ide
