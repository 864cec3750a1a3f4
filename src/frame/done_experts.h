// The library's termination procedure, handed to the host by the entry point.
#pragma once

namespace oriel {

// Runs the shutdown list, whose stages' order this defines: frees the SysInfo window, lets
// the resource monitor save its settings and frees it, frees the project information window,
// then unloads the loaded expert libraries, last loaded first, each after its own termination
// procedure. A modeless window of a new expert gets its place here.
void DoneExperts();

} // namespace oriel
