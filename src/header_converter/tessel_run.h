// What the header converter's three experts do when they run: the dialog, the conversion and
// the hand-over of the new unit to the IDE, which depends on the expert's kind.
#pragma once

#include "host/host_interface.h"

namespace oriel {

void RunTessel(TExpertKind kind);

} // namespace oriel
