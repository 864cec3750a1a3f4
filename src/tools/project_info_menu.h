// The project information expert's menu item: its caption and state follow the open
// project, asked again each time the host shows the menu.
#pragma once

#include "host/host_interface.h"

namespace oriel {

// "&Project Info about NAME..." with the project's file name (no directory), or "No Project
// Information Available" when no project is open or there is no host to ask.
ShortString ProjectInfoCaption();
// Enabled exactly when a project is open.
TExpertState ProjectInfoState();

} // namespace oriel
