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

// Writes the form file whole or not at all, replacing any existing one. Raises EInOutError
// when it cannot be written; an existing file then stays as it was.
void WriteFormFile(std::string_view path, const FormComponent& root);

} // namespace oriel
