// Every test starts from the state of a fresh process: before each test the test main runs
// ResetProcessState. A test program whose tests use the layers above the host adds their
// resets once, in a file of its own:
//
//   [[maybe_unused]] const bool reset = oriel::test::AddStateReset(oriel::ResetToolsState);
#pragma once

namespace oriel::test {

// Adds a reset to run before the host's and the platform's, after those added before it;
// returns true.
bool AddStateReset(void (*reset)());

// Runs the added resets, then the host's and the platform's; goes back to the working
// directory the program started in and installs the interactive driver, as the test main does.
void ResetProcessState();

} // namespace oriel::test
