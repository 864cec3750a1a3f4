// The splash unit SPLASHFM.PAS: always the same 29 lines, kept as two texts written one
// after the other.
#pragma once

#include <string>

namespace oriel {

// The whole file, every line ended by CR LF.
std::string SplashUnitText();

} // namespace oriel
