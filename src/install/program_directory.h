// The directory of the running program's own file, where the distribution disk's files lie.
#pragma once

#include <string>

namespace oriel {

// With its trailing "/"; empty when the program's file cannot be found.
std::string ProgramDirectory();

} // namespace oriel
