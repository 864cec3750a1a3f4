// Runs the resource converter's dialog for the expert.
#pragma once

namespace oriel {

// Shows the dialog modally, owned by the application's main window, and frees it afterwards.
void RunResConvExpert();

} // namespace oriel
