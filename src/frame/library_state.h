// The library-wide state that lives as long as the library is loaded.
#pragma once

#include "frame/host_interface.h"
#include "platform/ini_file.h"
#include "platform/modules.h"

#include <memory>

class QWidget;

namespace oriel {

// The host's services object; null until the entry point ran, or when the host gave none.
extern TIToolServices* ToolServices;
// The host's registration procedure; null until the entry point ran.
extern TExpertRegisterProc LibraryRegisterProc;

// The settings file object on DELPHI.INI; null when it could not be created.
TIniFile* Settings();
void SetSettings(std::unique_ptr<TIniFile> settings);

// Two of the modeless windows, each created by its expert's first run and freed at
// termination (the locale viewer keeps its own).
extern QWidget* ProjectInfoWindow;
extern QWidget* ResourceMonitorWindow;

// The expert libraries loaded at run time, in loading order, each with its termination
// procedure (null when it handed back none).
struct LoadedExpertLibrary {
    HMODULE module = nullptr;
    TExpertTerminateProc terminate = nullptr;
};
inline constexpr int MaxLoadedExpertLibraries = 42;
extern LoadedExpertLibrary LoadedExpertLibraries[MaxLoadedExpertLibraries];
extern int LoadedExpertLibraryCount;

} // namespace oriel
