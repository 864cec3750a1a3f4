// The frame's tests reach every layer: the frame's, the tools' and the header converter's
// state go back to a fresh process's before each test, too.
#include "frame/frame_state.h"
#include "header_converter/header_converter_state.h"
#include "support/process_state.h"
#include "tools/tools_state.h"

namespace {
void ResetUpperLayers() {
    oriel::ResetFrameState();
    oriel::ResetToolsState();
    oriel::ResetHeaderConverterState();
}
[[maybe_unused]] const bool reset = oriel::test::AddStateReset(ResetUpperLayers);
} // namespace
