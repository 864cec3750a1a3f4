#include "frame/library_state.h"

#include <utility>

namespace oriel {

TIToolServices* ToolServices = nullptr;
TExpertRegisterProc LibraryRegisterProc = nullptr;

QWidget* ProjectInfoWindow = nullptr;
QWidget* ResourceMonitorWindow = nullptr;

LoadedExpertLibrary LoadedExpertLibraries[MaxLoadedExpertLibraries];
int LoadedExpertLibraryCount = 0;

namespace {
// A plain pointer, not an object with a destructor: the unload step may run after the
// static objects are destroyed (when the process ends with the library still loaded).
TIniFile* SettingsObject = nullptr;
} // namespace

TIniFile* Settings() {
    return SettingsObject;
}
void SetSettings(std::unique_ptr<TIniFile> settings) {
    delete std::exchange(SettingsObject, settings.release());
}

} // namespace oriel
