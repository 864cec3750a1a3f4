// Converts one C header of a DLL into one Pascal import unit: implicit (routines bound to the
// DLL's export ordinals from its .DEF file) or explicit (procedural variables filled by
// loading the DLL at run time).
#pragma once

#include "platform/short_string.h"

#include <string>
#include <vector>

namespace oriel {

enum ConvertResult : int {
    crDone = 0,
    crHeaderNotOpened = 1,
    crTempFileNotCreated = 2,
    // The unit could not be written completely (creating, writing or closing it, or a
    // temporary file, failed after the passes began).
    crUnitNotWritten = 3,
    // The unit exists and the user chose to keep it: nothing was written.
    crOverwriteDeclined = 4,
};

// What one conversion came to.
struct ConversionOutcome {
    ConvertResult code = crDone;
    // The file the result is about; empty for crDone.
    ShortString file;
    // Why that file could not be opened or created, as the system tells it; empty when it does
    // not say, and for the other results.
    std::string reason;
    // The numbers of the header's lines that were longer than 255 characters and were read cut.
    std::vector<int> cutLines;
    // The routines of an implicit unit that the definition file gives no ordinal but lists in
    // another letter case, as the header spells them.
    std::vector<ShortString> boundByName;
};

// header: the header path as typed (its extension is ignored, ".H" is read); unitFile: the
// unit file name as typed (its directory and extension are ignored); dllBase: the DLL's name
// without extension.
ConversionOutcome ConvertHeader(const ShortString& header, const ShortString& unitFile,
                                const ShortString& dllBase, bool explicitUnit);

// The message for a failed conversion: "Could not open header file...", "Could not write
// temp-files..." or, for an incomplete unit, one that names the unit file; empty for crDone
// and crOverwriteDeclined, which show nothing.
ShortString ConvertResultMessage(int result, const ShortString& unitFile);

} // namespace oriel
