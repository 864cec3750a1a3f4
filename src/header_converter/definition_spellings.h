// The converter looks a routine's ordinal up under its upper-case name, so a definition file
// that lists the routine in another letter case ("MyOpen @1") gives it none and the unit binds
// it by name. These are found here, to tell the user.
#pragma once

#include "platform/short_string.h"

#include <vector>

namespace oriel {

class LineSource;

struct OtherCaseListing {
    ShortString routine;  // as the header spells it
    ShortString listedAs; // as the definition file spells it
};

// For each routine (in the given order, each once), the first word of an export line (a line
// with "@") that equals its name in another letter case than upper case; routines without one
// are left out. Reads the definition file to its end.
std::vector<OtherCaseListing> ListedInOtherCase(LineSource& definition,
                                                const std::vector<ShortString>& routines);

} // namespace oriel
