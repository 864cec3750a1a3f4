// The library's exports: the expert entry point, the project refresh entry and the exit
// procedure. No exception leaves them.
#pragma once

#include "host/host_interface.h"

namespace oriel {

class TBSplash;

// The splash window shown while the entry point runs; null otherwise.
extern TBSplash* LoadTimeSplash;

} // namespace oriel

extern "C" {

// Stores the services, shows the splash unless the settings say "no", hands back the
// termination procedure and registers the twenty experts; true when all were accepted.
[[gnu::visibility("default")]] bool INITEXPERT0012(oriel::TIToolServices* services,
                                                   oriel::TExpertRegisterProc registerProc,
                                                   oriel::TExpertTerminateProc* terminate);
// Runs the project information expert, once the entry point has created it.
[[gnu::visibility("default")]] void UPDATEPROJ();
// Runs the library's exit steps; returns 1.
[[gnu::visibility("default")]] int WEP(int exitType);
}
