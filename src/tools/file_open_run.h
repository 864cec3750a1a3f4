// The file-open expert: any file the user picks becomes the IDE's project, after the
// current one is saved and closed.
#pragma once

namespace oriel {

// Shows the file-open dialog (all files, path and file must exist, a Help button); for a confirmed
// file asks the host to store and shut the project and to open the file, whatever the first two
// answer. Cancel leaves the host untouched.
void RunFileOpenExpert();

} // namespace oriel
