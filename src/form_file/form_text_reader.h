// Reads form text ("object Name: TClass", "Prop = value" lines, nested objects, "end")
// into a form description.
#pragma once

#include "form_file/form_description.h"
#include "form_file/form_records.h"

#include <string_view>

namespace oriel {

// Passes the records to the sink as they are read. Raises EFormSyntaxError naming the line and
// column of the first fault; the sink has then had the records before it.
void ReadFormText(std::string_view text, FormRecordSink& sink);

// Raises EFormSyntaxError naming the line and column of the first fault.
FormComponent ReadFormText(std::string_view text);

} // namespace oriel
