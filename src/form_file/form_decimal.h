// Exact conversions between decimal text and 80-bit extended numbers: text is rounded to
// the nearest extended number (ties to even), and a number is shown with the fewest
// digits that read back as the same number.
#pragma once

#include "form_file/form_extended.h"

#include <string>
#include <string_view>

namespace oriel {

enum class DecimalStatus { Done, NotANumber, OutOfRange };

struct DecimalResult {
    DecimalStatus status = DecimalStatus::Done;
    Extended80 value;
};

// Reads [-]digits[.digits][E[+|-]digits], the whole text.
DecimalResult ParseExtended(std::string_view text);

// The number as text that always holds a "." or an "E": "1.0", "-2.5", "0.001", "1E-300",
// "1.5E20". The number must be finite.
std::string FormatExtended(const Extended80& value);

} // namespace oriel
