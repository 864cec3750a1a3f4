// The rows of the expert table, in order, handed one by one to the host's registration
// procedure.
#pragma once

#include "frame/expert_table.h"

namespace oriel {

// The project information expert of the last registration, kept for UPDATEPROJ; null before.
extern TIExpert* ProjectInfoExpert;

// Creates the experts in order and passes each to LibraryRegisterProc, stopping at the first
// refusal; the project information expert is always created and kept. A refused expert is
// freed, except the project information expert, which the library then keeps and frees at
// exit. True when every row was registered.
bool RegisterExperts();

// Frees the kept project information expert when the host does not own it, and forgets it.
void ReleaseProjectInfoExpert();

} // namespace oriel
