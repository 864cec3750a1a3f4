// Writes a form description as form text, the form read by ReadFormText. Every line, the
// last included, ends with CR LF.
#pragma once

#include "generators/form_description.h"

#include <string>

namespace oriel {

// Raises EFormError for a floating-point value that is not a finite number, which has no
// text form.
std::string FormText(const FormComponent& root);

} // namespace oriel
