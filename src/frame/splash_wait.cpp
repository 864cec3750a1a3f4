/*
 * Waits for a number of milliseconds while still taking messages, by fixing an end tick once and
 * comparing each fresh tick count with it.
 */
#include "frame/splash_wait.h"

#include "platform/messages.h"

#include <algorithm>

namespace oriel {

bool TickCountAfter(std::uint32_t a, std::uint32_t b) {
    // Signed high words keep the order when the counter wraps to zero: 0x00000000 comes after
    // 0xFFFFFFFF, since 0 > -1.
    const auto highA = static_cast<std::int16_t>(a >> 16);
    const auto highB = static_cast<std::int16_t>(b >> 16);
    if (highA != highB)
        return highA > highB;
    return (a & 0xFFFFu) > (b & 0xFFFFu);
}

void SplashWait(std::int16_t delay) {
    const std::uint32_t end = GetTickCount() + static_cast<std::uint32_t>(std::int32_t{delay});
    for (std::uint32_t now = GetTickCount(); !TickCountAfter(now, end); now = GetTickCount()) {
        TMsg message;
        // Until the tick after the end; never longer than the delay itself.
        const std::uint32_t timeout =
            std::min(end - now, static_cast<std::uint32_t>(std::max<std::int16_t>(delay, 0))) + 1;
        // With a delay of 100 and 30 ticks left, the timeout is 31, just enough to pass the end.
        if (WaitForMessage(message, timeout) && message.quit) {
            PostQuitMessage(message.exitCode);
            return;
        }
    }
}

} // namespace oriel
