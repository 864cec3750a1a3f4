/*
 * Takes the first non-empty one of three environment variables as proof; a variable set to nothing
 * counts as absent.
 */
#include "install/display_check.h"

#include <cstdlib>
#include <initializer_list>

namespace oriel {

bool DisplayAvailable() {
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    return false;
}

} // namespace oriel
