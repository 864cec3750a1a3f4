// The project information expert's work: the one project information window of the library.
#pragma once

#include "host/shutdown_list.h"

class QWidget;

namespace oriel {

// Creates the window on the first run, refreshes it and brings it up without waiting.
void RunProjectInfoExpert();

// Frees the window when it exists; the first run adds it to the shutdown list at
// ProjectInfoWindowStage.
void CloseProjectInformation();
extern const ShutdownStage ProjectInfoWindowStage;

// The window; null before the first run and after CloseProjectInformation.
QWidget* ProjectInfoWindow();

} // namespace oriel
