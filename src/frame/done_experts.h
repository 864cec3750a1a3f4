// The library's termination procedure, handed to the host by the entry point.
#pragma once

namespace oriel {

// Runs the shutdown list: frees the SysInfo window, lets the resource monitor save its
// settings and frees it, frees the project information window, then unloads the loaded
// expert libraries, last loaded first, each after its own termination procedure.
void DoneExperts();

} // namespace oriel
