// What one conversion carries from line to line and from pass to pass; reset when a
// conversion starts.
#pragma once

#include <cstdint>

namespace oriel {

struct ConversionState {
    // Numbers the anonymous records and enumerations: "_1", "_2", ...
    std::uint16_t AnonCounter = 0;
    // The definition file could be opened (implicit units only).
    bool DefAvailable = true;
    // A C block comment begun on an earlier header line has not ended yet.
    bool InComment = false;
};

} // namespace oriel
