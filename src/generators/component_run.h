// The component expert's work, shared by its Help menu item and its project gallery entry.
#pragma once

namespace oriel {

// Asks for the new component in the dialog, has the host close the current project, writes
// the unit and opens it as the new project. A failed write raises EInOutError (for the
// standard handler) and opens nothing.
void RunComponentExpert();

} // namespace oriel
