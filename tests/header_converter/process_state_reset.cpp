// The header converter's state goes back to a fresh process's before each test, too.
#include "header_converter/header_converter_state.h"
#include "support/process_state.h"

namespace {
[[maybe_unused]] const bool reset = oriel::test::AddStateReset(oriel::ResetHeaderConverterState);
} // namespace
