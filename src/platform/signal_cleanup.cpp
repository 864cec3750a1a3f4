/*
 * Keeps a fixed table of paths that a signal handler unlinks before it ends the process. Watch
 * claims a slot and Release frees it, while atomic states tell the handler which paths are
 * complete. The table has an effect only once RemoveTemporaryFilesOnSignals has installed the
 * handler.
 */
#include "platform/signal_cleanup.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace oriel {

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGBUS};
constexpr std::size_t SlotCount = 64;
constexpr std::size_t MaxPathLength = 4095;

// The handler skips a Filling slot, whose path may be half copied.
enum SlotState : int { Free, Filling, Armed };

struct Slot {
    std::atomic<int> state{Free};
    char path[MaxPathLength + 1] = {};
};
// A lock taken in the handler could wait forever on the thread it interrupted.
static_assert(std::atomic<int>::is_always_lock_free);

std::array<Slot, SlotCount> slots;

// The line SIGBUS writes, newline included; busLineLength is 0 while it changes.
char busLine[4096];
std::atomic<std::size_t> busLineLength{0};

// Makes only async-signal-safe calls; _exit runs no destructors or atexit functions. SIGINT,
// number 2, gives exit status 130.
extern "C" void RemoveAndExit(int signal) {
    for (Slot& slot : slots)
        if (slot.state.load() == Armed)
            ::unlink(slot.path);
    if (signal == SIGBUS) {
        const std::size_t length = busLineLength.load();
        if (length > 0) [[maybe_unused]]
            const auto written = ::write(STDERR_FILENO, busLine, length);
    }
    ::_exit(128 + signal);
}

// Keeps the handler from running while a slot changes in this thread.
class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : Signals)
            sigaddset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

} // namespace

void RemoveTemporaryFilesOnSignals(FileSizeLimit limit) {
    for (const int signal : Signals) {
        struct sigaction current {};
        // A signal ignored from the start, as SIGHUP is under nohup, stays ignored.
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // process.
        action.sa_handler =
            signal == SIGXFSZ && limit == FileSizeLimit::FailsTheWrite ? SIG_IGN : RemoveAndExit;
        sigfillset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

void SetBusErrorLine(std::string_view line) {
    const SignalsBlocked blocked;
    busLineLength.store(0);
    if (line.empty())
        return;
    // One byte is kept for the newline, so a longer line is cut to 4095 bytes.
    const std::size_t length = std::min(line.size(), sizeof busLine - 1);
    std::memcpy(busLine, line.data(), length);
    busLine[length] = '\n';
    busLineLength.store(length + 1);
}

// An object watches one path at a time. An empty or overlong path, or a full table, leaves the
// file unwatched without an error.
void SignalCleanup::Watch(const std::string& nativePath) {
    Release();
    if (nativePath.empty() || nativePath.size() > MaxPathLength)
        return;
    const SignalsBlocked blocked;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        int expected = Free;
        // Blocking signals covers this thread only; the exchange keeps two threads from claiming
        // the same slot.
        if (!slots[i].state.compare_exchange_strong(expected, Filling))
            continue;
        std::memcpy(slots[i].path, nativePath.c_str(), nativePath.size() + 1);
        slots[i].state.store(Armed);
        slot_ = static_cast<int>(i);
        return;
    }
}

// A repeated call does nothing, since slot_ is negative after the first.
void SignalCleanup::Release() {
    if (slot_ < 0)
        return;
    const SignalsBlocked blocked;
    slots[static_cast<std::size_t>(slot_)].state.store(Free);
    slot_ = -1;
}

} // namespace oriel
