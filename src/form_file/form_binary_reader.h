// Reads a binary form file back into a form description.
#pragma once

#include "form_file/form_description.h"
#include "form_file/form_records.h"

#include <string_view>

namespace oriel {

// The description held by a form file: the resource entry header, then "TPF0" and the root
// record, with nothing after it. A bare form stream (starting with "TPF0") is read too.
// Raises EFormFileError naming the offset of the first fault.
FormComponent ReadFormFile(std::string_view bytes);

// Passes the records to the sink as they are read; on a fault the sink has had those before it.
void ReadFormFile(std::string_view bytes, FormRecordSink& sink);

} // namespace oriel
