// The names a form holds, as form text can carry them: what ReadFormText reads back as the
// same name.
#pragma once

#include "form_file/form_container.h"

#include <string_view>

namespace oriel {

// A letter or "_", then letters, digits and "_" (a class, component or set member name).
bool IsFormIdentifier(std::string_view name);
// Identifiers joined by "." ("Font.Color"); the first is not "object", "inherited",
// "inline" or "end" in any case, which open and close a record in form text.
bool IsFormPropertyName(std::string_view name);
// Identifiers joined by "." ("clRed", "Panel1.OKButton"), other than the words that form text
// reads as other values: True and False; for the later generation also nil, each in any case.
bool IsFormIdentifierValue(std::string_view name,
                           FormGeneration generation = FormGeneration::Original);

} // namespace oriel
