// The resource monitor's one window: created by the expert's first run, shown again by later
// runs, saved and freed at termination.
#pragma once

#include "host/shutdown_list.h"

namespace oriel {

// Creates the window when it does not exist yet, then shows it and brings it to the front.
// Returns at once.
void RunResourceMonitorExpert();

// When the window exists: its close query (which saves its place and colour), then it is
// freed. The first run adds this to the shutdown list at ResourceMonitorStage.
void CloseResourceMonitor();
extern const ShutdownStage ResourceMonitorStage;
// Frees the window, when it exists, without its close query (nothing is saved).
void DiscardResourceMonitor();

} // namespace oriel
