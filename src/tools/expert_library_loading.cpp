/*
 * Turns a file name into a running expert library: the module is loaded, its entry point looked up
 * and a table entry taken before any code of the expert is called, and each refusal on the way
 * reports its reason.
 */
#include "tools/expert_library_loading.h"

#include "host/library_state.h"
#include "platform/modules.h"
#include "platform/ui_driver.h"

namespace oriel {

namespace {
ShortString NotAnExpertLibrary(const ShortString& fullPath) {
    return "Error: " + fullPath + " is not a proper Expert DLL!";
}
} // namespace

void LoadExpertLibraryFile(const ShortString& fullPath) {
    if (GetModuleHandle(fullPath)) {
        ShowError("This DLL (" + fullPath + ") is already loaded!");
        return;
    }
    const HMODULE module = LoadLibrary(fullPath);
    const auto entry = reinterpret_cast<TExpertInitProc>(
        module ? GetProcAddress(module, ExpertEntryPointName) : nullptr);
    if (!entry) {
        FreeLibrary(module);
        ShowError(NotAnExpertLibrary(fullPath));
        return;
    }
    // Must precede the call, which needs the address of this entry's terminate field.
    LoadedExpertLibrary* library = KeepLoadedExpertLibrary(module);
    if (!library) {
        FreeLibrary(module);
        ShowError(ExpertTableFullMessage);
        return;
    }
    // Whatever the entry point answers, the library stays until termination.
    entry(ToolServices, LibraryRegisterProc, &library->terminate);
}

} // namespace oriel
