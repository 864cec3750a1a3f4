// The services object the IDE hands to every expert library: each slot passes the call to
// the workspace. A watcher, when set, hears of every call (the script mode prints them).
#pragma once

#include "host/host_interface.h"
#include "ide/workspace.h"

#include <functional>
#include <string>

namespace oriel::ide {

class IdeServices final : public TIToolServices {
public:
    struct Hooks {
        // Hears "OPERATION ARGUMENTS" for every call but ReportError.
        std::function<void(const std::string& call)> watch;
        // Shows an expert's error; the default shows an error box.
        std::function<void(const ShortString& message)> reportError;
        // The IDE's main window.
        std::function<HWND()> hostWindow;
    };

    IdeServices(Workspace& workspace, Hooks hooks);

    // The IDE owns its services object; a library's Dispose leaves it alone.
    void Dispose() override {}

    bool ShutProject() override;
    bool LoadProjectFrom(const ShortString& fileName) override;
    bool StoreProject() override;
    bool ShutFile(const ShortString& fileName) override;
    bool LoadFileInEditor(const ShortString& fileName) override;
    bool RereadFile(const ShortString& fileName) override;
    bool AddNewModule(const ShortString& fileName, TIStream* source, TIStream* form,
                      std::uint16_t flags) override;
    HWND HostWindow() override;
    ShortString ProjectPath() override;
    std::int16_t UnitTotal() override;
    ShortString UnitPath(std::int16_t index) override;
    std::int16_t FormTotal() override;
    ShortString FormPath(std::int16_t index) override;
    bool FileIsOpen(const ShortString& fileName) override;
    bool ProposeModuleNames(ShortString& unitName, ShortString& fileName) override;
    void ReportError(const ShortString& message) override;

    Hooks& CurrentHooks() { return hooks_; }

private:
    void Watch(std::string call);

    Workspace& workspace_;
    Hooks hooks_;
};

} // namespace oriel::ide
