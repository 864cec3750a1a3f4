// The message loop as the expert library sees it, over the Qt event loop: tick count,
// non-blocking message polling with removal, and the quit message.
#pragma once

#include <cstdint>
#include <functional>

class QEvent;

namespace oriel {

// Milliseconds since an arbitrary start, 32 bits (GetTickCount).
std::uint32_t GetTickCount();
// Tests replace the clock; an empty function restores the real one.
void SetTickSource(std::function<std::uint32_t()> source);

struct TMsg {
    bool quit = false; // the quit message
    int exitCode = 0;  // its exit code
};

// Takes one waiting message without blocking (PeekMessage with removal). A quit message is
// returned to the caller; any other waiting work is dispatched. False when nothing waited.
bool PeekMessage(TMsg& message);
// PeekMessage that first sleeps until a message or other work arrives or timeout
// milliseconds have passed, so a caller polling until a moment costs no processor time.
// Under a replaced clock it does not sleep: that clock moves only as it is read.
bool WaitForMessage(TMsg& message, std::uint32_t timeout);
// Posts a quit message with the exit code for whichever loop polls next (PostQuitMessage).
void PostQuitMessage(int exitCode);
// Drops every quit message posted and not yet taken.
void ForgetQuitMessages();
// The Qt event type that carries a quit message (a fixed number, so every copy of this code
// in the process agrees); hosts pass it on to their own loop.
int QuitMessageEventType();
// The exit code of a quit message event; 0 for any other event.
int QuitMessageExitCode(const QEvent& event);
// For a host that runs its own Qt loop: from now on a quit message that reaches the
// application object ends that loop with its exit code.
void ExitOnQuitMessage();

} // namespace oriel
