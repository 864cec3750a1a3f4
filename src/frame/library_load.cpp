// The shared object's load and unload steps. Loading runs before any application object
// exists, so nothing here touches a window.
#include "frame/library_initialisation.h"

namespace {
[[gnu::constructor]] void LoadLibraryStep() {
    oriel::InitialiseLibrary();
}
[[gnu::destructor]] void UnloadLibraryStep() {
    oriel::ExitLibrary();
}
} // namespace
