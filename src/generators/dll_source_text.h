// The source of a new DLL project as a pure function of the dialog's choices.
#pragma once

#include "platform/short_string.h"

#include <string>
#include <vector>

namespace oriel {

struct DLLSourceChoices {
    ShortString name;           // N: the library's name, without drive or directory
    bool resource = false;      // R: include the library's resource file
    bool exitProc = false;      // E: an exit procedure
    bool bpwCompatible = false; // B: the exit procedure chained through ExitProc
    bool function = false;      // F: the example function Max
    bool procedure = false;     // P: the example procedure Swap
};

// The DLL name for the name typed: the part after the last ":", "\" or "/" (a:x gives x).
ShortString DLLSourceName(const ShortString& typed);

// The lines of the library source, without line ends.
std::vector<ShortString> DLLSourceLines(const DLLSourceChoices& choices);

// The whole file: every line, the last included, ends with CR LF.
std::string DLLSourceText(const DLLSourceChoices& choices);

} // namespace oriel
