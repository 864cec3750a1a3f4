#include "frame/library_state.h"

namespace oriel {

TIToolServices* ToolServices = nullptr;
TExpertRegisterProc LibraryRegisterProc = nullptr;

QWidget* ProjectInfoWindow = nullptr;
QWidget* ResourceMonitorWindow = nullptr;
QWidget* LocaleViewerWindow = nullptr;

LoadedExpertLibrary LoadedExpertLibraries[MaxLoadedExpertLibraries];
int LoadedExpertLibraryCount = 0;

namespace {
std::unique_ptr<TIniFile>& SettingsObject() {
    static std::unique_ptr<TIniFile> settings;
    return settings;
}
} // namespace

TIniFile* Settings() {
    return SettingsObject().get();
}
void SetSettings(std::unique_ptr<TIniFile> settings) {
    SettingsObject() = std::move(settings);
}

} // namespace oriel
