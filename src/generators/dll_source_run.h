// Runs the DLL source expert's dialog for both of its experts.
#pragma once

namespace oriel {

// Shows the dialog modally, owned by the application's main window, and frees it afterwards;
// all the work is done by its OK button.
void RunDLLSourceExpert();

} // namespace oriel
