// The library-wide state that lives as long as the library is loaded.
#pragma once

#include "host/host_interface.h"
#include "host/shutdown_list.h"
#include "platform/ini_file.h"
#include "platform/modules.h"

#include <memory>

namespace oriel {

// The host's services object; null until the entry point ran, or when the host gave none.
extern TIToolServices* ToolServices;
// The host's registration procedure; null until the entry point ran.
extern TExpertRegisterProc LibraryRegisterProc;

// The settings file object on DELPHI.INI; null when it could not be created.
TIniFile* Settings();
void SetSettings(std::unique_ptr<TIniFile> settings);

// The expert libraries loaded at run time, in loading order, each with its termination
// procedure (null when it handed back none).
struct LoadedExpertLibrary {
    HMODULE module = nullptr;
    TExpertTerminateProc terminate = nullptr;
};
inline constexpr int MaxLoadedExpertLibraries = 42;
extern LoadedExpertLibrary LoadedExpertLibraries[MaxLoadedExpertLibraries];
extern int LoadedExpertLibraryCount;

// The shutdown stage at which the loaded libraries are unloaded.
extern const ShutdownStage ExpertLibrariesStage;

// Takes a loaded library into the table and onto the shutdown list, which runs its
// termination procedure and unloads it; the entry point writes the procedure into the
// returned entry. Null when the table is full (the library is then not taken).
LoadedExpertLibrary* KeepLoadedExpertLibrary(HMODULE module);

// The host layer's process-wide state taken back to what a fresh process has: the shutdown
// list forgotten, the loaded expert libraries unloaded (last first, each after its
// termination procedure), no services, registration procedure or settings object.
void ResetHostState();

} // namespace oriel
