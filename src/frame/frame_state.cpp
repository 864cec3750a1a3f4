/*
 * Deletes the load-time splash, nulling its pointer first, then releases the kept project
 * information expert.
 */
#include "frame/frame_state.h"

#include "frame/entry_point.h"
#include "frame/expert_registration.h"
#include "frame/splash_window.h"

#include <utility>

namespace oriel {

void ResetFrameState() {
    delete std::exchange(LoadTimeSplash, nullptr);
    ReleaseProjectInfoExpert();
}

} // namespace oriel
