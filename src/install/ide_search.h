// Where the IDE lies: the proposal for the target directory.
#pragma once

#include "platform/short_string.h"

namespace oriel {

// X:\DELPHI\ORIEL for the highest drive X, from Z down to C, that holds
// \DELPHI\BIN\DELPHI.EXE; C:\DELPHI\ORIEL when none does.
ShortString ProposedTargetDirectory();

} // namespace oriel
