// tessel --modern: a C header of today's libraries into a Free Pascal import unit.
#pragma once

namespace oriel {

// Whether the command line asks for the modern converter.
bool WantsModernConverter(int argc, char** argv);
// Runs it; the exit status.
int RunModernConverter(int argc, char** argv);

} // namespace oriel
