// Whether the dialog can be shown: a display, or a platform named for Qt, must be there.
#pragma once

namespace oriel {

bool DisplayAvailable();

} // namespace oriel
