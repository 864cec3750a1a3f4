#include "host/standard_handler.h"

#include "host/library_state.h"

#include <stdexcept>

namespace oriel {

namespace {
ShortString MessageOf(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return ShortString(e.what());
    } catch (...) {
        return ShortString("Unknown exception");
    }
}
} // namespace

void HandleException(std::exception_ptr exception) noexcept {
    if (!exception || !ToolServices)
        return;
    try {
        ToolServices->ReportError(MessageOf(exception));
    } catch (...) {
        // The host's own failure to report stays in the library.
    }
}

} // namespace oriel
