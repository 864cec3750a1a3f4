// The installer's first step: it does not run beside the IDE.
#pragma once

namespace oriel {

// When the IDE runs, shows the stop message and returns true: the installer must end.
bool RefuseWhileIdeRuns();

} // namespace oriel
