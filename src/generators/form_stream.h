// The form stream: "TPF0" and the root component record, in the binary form format.
#pragma once

#include "generators/form_description.h"

#include <string>

namespace oriel {

// Writes the description as given: names and values unchecked, properties and children in
// their order.
std::string FormStream(const FormComponent& root);

} // namespace oriel
