#include "host/library_state.h"

#include "host/standard_handler.h"

#include <utility>

namespace oriel {

TIToolServices* ToolServices = nullptr;
TExpertRegisterProc LibraryRegisterProc = nullptr;

LoadedExpertLibrary LoadedExpertLibraries[MaxLoadedExpertLibraries];
int LoadedExpertLibraryCount = 0;

const ShutdownStage ExpertLibrariesStage;

namespace {
// A plain pointer, not an object with a destructor: the unload step may run after the
// static objects are destroyed (when the process ends with the library still loaded).
TIniFile* SettingsObject = nullptr;

// The last loaded library goes first: its termination procedure, then the unloading.
void UnloadLastExpertLibrary() {
    LoadedExpertLibrary& library = LoadedExpertLibraries[--LoadedExpertLibraryCount];
    const LoadedExpertLibrary unloaded = std::exchange(library, {});
    Guarded([&unloaded] {
        if (unloaded.terminate)
            unloaded.terminate();
    });
    FreeLibrary(unloaded.module);
}
} // namespace

TIniFile* Settings() {
    return SettingsObject;
}
void SetSettings(std::unique_ptr<TIniFile> settings) {
    delete std::exchange(SettingsObject, settings.release());
}

LoadedExpertLibrary* KeepLoadedExpertLibrary(HMODULE module) {
    if (LoadedExpertLibraryCount == MaxLoadedExpertLibraries)
        return nullptr;
    LoadedExpertLibrary& library = LoadedExpertLibraries[LoadedExpertLibraryCount++];
    library = {module, nullptr};
    AtShutdown(ExpertLibrariesStage, UnloadLastExpertLibrary);
    return &library;
}

void ResetHostState() {
    ForgetShutdownList();
    while (LoadedExpertLibraryCount > 0)
        UnloadLastExpertLibrary();
    ToolServices = nullptr;
    LibraryRegisterProc = nullptr;
    SetSettings(nullptr);
}

} // namespace oriel
