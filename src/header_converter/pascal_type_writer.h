// Writing the Pascal type for a C type text, and the Const/var prefix of a parameter. Both
// append to the current line of the unit and never end it.
#pragma once

#include "header_converter/text_streams.h"
#include "platform/short_string.h"

namespace oriel {

// dropLastWord is true only for function results: an unknown result text of several words
// loses its last word.
void WritePascalType(ShortString& text, bool dropLastWord, TextSink& unit);

// Writes "Const " for "const " or "const*", "var " for "&", removes the C marker and cleans
// the text.
void WriteParamPrefix(ShortString& text, TextSink& unit);

} // namespace oriel
