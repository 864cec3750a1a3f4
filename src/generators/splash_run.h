// The splash form expert's Run, shared by its Help menu item and its form gallery entry.
#pragma once

#include "platform/short_string.h"

#include <string>

namespace oriel {

// The directory that holds the project file, full path, without its trailing "\" ("C:" for
// a project in a drive's root).
std::string ProjectDirectoryOf(const ShortString& projectPath);

// Asks for a picture, writes SPLASHFM.PAS and SPLASHFM.DFM into the project's directory,
// adds them to the project as a new module and removes the form's automatic creation from
// the project file. Raises what a step raises; the caller's handler reports it.
void RunSplashExpert();

} // namespace oriel
