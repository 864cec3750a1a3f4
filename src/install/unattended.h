// The installer without its dialog, for scripts and packaging: install --target DIR.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace oriel {

// Runs the IDE check and the OK step for target, the messages going to out. Returns the exit
// status: 0 when installed, 1 otherwise.
int RunUnattended(std::string_view target, const std::string& sourceDirectory, std::ostream& out);

} // namespace oriel
