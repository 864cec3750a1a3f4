// The frame's process-wide state taken back to what a fresh process has: no load-time splash
// window and no kept project information expert (freed when the library owns it).
#pragma once

namespace oriel {

void ResetFrameState();

} // namespace oriel
