// The project information expert's work: the one project information window of the library.
#pragma once

namespace oriel {

// Creates the window on the first run, refreshes it and brings it up without waiting.
void RunProjectInfoExpert();

// Frees the window when it exists (the library's termination).
void CloseProjectInformation();

} // namespace oriel
