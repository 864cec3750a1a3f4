// The SysInfo window (the locale settings): created by the expert's first run, shown again by
// later runs, freed at termination.
#pragma once

#include "host/shutdown_list.h"

namespace oriel {

// Creates the window when it does not exist yet (composing its texts), then shows it and
// brings it to the front. Returns at once.
void RunSysInfoExpert();

// Frees the window when it exists; the first run adds it to the shutdown list at SysInfoStage.
void CloseSysInfo();
extern const ShutdownStage SysInfoStage;

} // namespace oriel
