// The form file: one entry of a 16-bit resource file (a raw-data resource named after the
// root record's class) holding the form stream.
#pragma once

#include "generators/form_description.h"
#include "platform/short_string.h"

#include <string>
#include <string_view>

namespace oriel {

// The root class name cut to 63 characters, with a to z turned into A to Z.
ShortString FormResourceName(const ShortString& className);

// The resource entry header for the class, with a stream length of 0.
std::string FormFileHeader(const ShortString& className);

// The whole form file as bytes.
std::string FormFileImage(const FormComponent& root);

// Creates the file (replacing any existing one) and writes the form file. Raises
// EInOutError when the file cannot be created or written; the file may then be incomplete.
void WriteFormFile(std::string_view path, const FormComponent& root);

} // namespace oriel
