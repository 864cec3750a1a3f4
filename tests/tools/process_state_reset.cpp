// The tools' state goes back to a fresh process's before each test, too.
#include "support/process_state.h"
#include "tools/tools_state.h"

namespace {
[[maybe_unused]] const bool reset = oriel::test::AddStateReset(oriel::ResetToolsState);
} // namespace
