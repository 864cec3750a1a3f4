// The dynamic expert loader: the user picks an expert library and it is loaded into the
// running IDE as the IDE would load it at start-up.
#pragma once

namespace oriel {

// Refuses without the host's services, without its registration procedure or with a full
// table; otherwise shows the dialog and loads the chosen library.
void RunExpertLoader();

} // namespace oriel
