// The header converter's process-wide state taken back to what a fresh process has: the type
// map with its standard rows and no header chosen with the browse button.
#pragma once

namespace oriel {

void ResetHeaderConverterState();

} // namespace oriel
