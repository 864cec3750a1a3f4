// Reads form text ("object Name: TClass", "Prop = value" lines, nested objects, "end")
// into a form description.
#pragma once

#include "generators/form_description.h"

#include <string_view>

namespace oriel {

// Raises EFormSyntaxError naming the line and column of the first fault.
FormComponent ReadFormText(std::string_view text);

} // namespace oriel
