// What the termination procedure takes down: each modeless window and each loaded expert
// library adds its own step when it comes into being, instead of being a global that the
// termination procedure names.
#pragma once

#include <functional>

namespace oriel {

// The order the library's termination requires, first to last.
enum class ShutdownStage {
    SysInfo,           // the SysInfo window (locale settings)
    ResourceMonitor,   // the resource monitor, which saves its position and colour
    ProjectInfoWindow, // the project information window
    ExpertLibraries,   // the libraries loaded at run time
};

// Adds a step to the list.
void AtShutdown(ShutdownStage stage, std::function<void()> step);

// Runs every step once and forgets it: the stages in order, within a stage the last added
// first, each step inside its own standard handler so that a failure does not stop the rest.
void RunShutdownList();
// Forgets every step without running it.
void ForgetShutdownList();

} // namespace oriel
