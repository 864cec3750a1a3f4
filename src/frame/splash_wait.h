// The load-time splash wait: messages are polled and dispatched until the tick count passes
// the end of the delay; between messages the process sleeps.
#pragma once

#include <cstdint>

namespace oriel {

// a > b as 16-bit code compares tick counts: the high words signed, then the low words unsigned.
bool TickCountAfter(std::uint32_t a, std::uint32_t b);

// Waits delay milliseconds (none when zero or less). A quit message ends the wait and is
// posted again, with the same exit code, for the host's own loop.
void SplashWait(std::int16_t delay);

} // namespace oriel
