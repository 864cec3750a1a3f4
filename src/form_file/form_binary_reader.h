// Reads a binary form back into a form description.
#pragma once

#include "form_file/form_description.h"
#include "form_file/form_records.h"

#include <string_view>

namespace oriel {

// The description held by a binary form in any of its containers, told by the content: a
// 16-bit form file (the resource entry header, then "TPF0" and the root record, with nothing
// after it; the original format's values and record headers only), a 32-bit resource form
// file or a bare object stream (starting with "TPF0"; both with every later IDE's values and
// record headers). Raises EFormFileError naming the offset of the first fault.
FormComponent ReadFormFile(std::string_view bytes);

// Passes the records to the sink as they are read; on a fault the sink has had those before it.
void ReadFormFile(std::string_view bytes, FormRecordSink& sink);

} // namespace oriel
