// The warnings of formconv's two forms: a file was converted, but something about it should
// be known.
#pragma once

#include "form_file/form_container.h"
#include "form_file/form_conversion.h"

#include <string>

namespace oriel::formconv {

// After "formconv: FILE: ", for a form file whose text converts back to other bytes.
inline constexpr const char* NotCanonical = "warning: the form file is not in the form formconv "
                                            "writes; its text converts back to other bytes";

// After "formconv: FILE: ", for a form file whose text converts back to other bytes or, with
// the format, not at all.
inline std::string RoundTripWarning(const FormRoundTrip& back, FormContainer format) {
    if (back.fault.empty())
        return NotCanonical;
    return std::string("warning: its text does not convert back with --format ") +
           FormatName(format) + ": " + back.fault;
}

// The usage error for a --format value that names no format.
inline std::string UnknownFormat(std::string_view value) {
    return "--format needs 16, 32 or stream, not " + std::string(value);
}

} // namespace oriel::formconv
