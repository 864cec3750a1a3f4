#include "support/process_state.h"

#include "host/library_state.h"
#include "platform/interactive_driver.h"
#include "platform/platform_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace oriel::test {

namespace {
std::vector<void (*)()>& AddedResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

// Taken at the first reset, before any test ran.
const std::filesystem::path& StartingDirectory() {
    static const std::filesystem::path directory = std::filesystem::current_path();
    return directory;
}
} // namespace

bool AddStateReset(void (*reset)()) {
    AddedResets().push_back(reset);
    return true;
}

void ResetProcessState() {
    for (void (*reset)() : AddedResets())
        reset();
    ResetHostState();
    ResetPlatformState();
    std::error_code ec;
    std::filesystem::current_path(StartingDirectory(), ec);
    if (ec)
        ADD_FAILURE() << "Cannot go back to " << StartingDirectory() << ": " << ec.message();
    UseInteractiveDriver();
}

} // namespace oriel::test
