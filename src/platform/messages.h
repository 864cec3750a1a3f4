// The message loop as the expert library sees it, over the Qt event loop: tick count,
// non-blocking message polling with removal, and the quit message.
#pragma once

#include <cstdint>
#include <functional>

namespace oriel {

// Milliseconds since an arbitrary start, 32 bits (GetTickCount).
std::uint32_t GetTickCount();
// Tests replace the clock; an empty function restores the real one.
void SetTickSource(std::function<std::uint32_t()> source);

struct TMsg {
    bool quit = false;     // the quit message
    int exitCode = 0;      // its exit code
};

// Takes one waiting message without blocking (PeekMessage with removal). A quit message is
// returned to the caller; any other waiting work is dispatched. False when nothing waited.
bool PeekMessage(TMsg& message);
// Posts a quit message with the exit code for whichever loop polls next (PostQuitMessage).
void PostQuitMessage(int exitCode);
// The Qt event type that carries a quit message; hosts pass it on to their own loop.
int QuitMessageEventType();

} // namespace oriel
