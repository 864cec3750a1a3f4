// UTF-8 as the later IDEs' UTF-8 strings hold it, and its UTF-16 code units.
#pragma once

#include <string>
#include <string_view>

namespace oriel {

// True when the bytes are well-formed UTF-8: no overlong form, no surrogate, nothing beyond
// U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The UTF-16 code units of well-formed UTF-8.
std::u16string Utf16FromUtf8(std::string_view bytes);

} // namespace oriel
