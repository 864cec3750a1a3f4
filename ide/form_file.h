// What the IDE needs to know of a form file (.DFM): the class and the name of its form.
#pragma once

#include <string>
#include <string_view>

namespace oriel::ide {

struct FormIdentity {
    std::string className; // "TSplash"
    std::string name;      // "Splash"
};

// Reads the root record of a binary form stream, bare ("TPF0"...) or inside the one raw-data
// entry of a 16-bit resource file; false when the bytes are neither.
bool ReadFormIdentity(std::string_view bytes, FormIdentity& identity);

} // namespace oriel::ide
