// The IDE without its window: the workspace, the services object handed to the expert
// libraries, the experts they registered and the libraries themselves.
#pragma once

#include "ide/expert_libraries.h"
#include "ide/expert_registry.h"
#include "ide/ide_services.h"
#include "ide/module_libraries.h"
#include "ide/workspace.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oriel::ide {

class IdeHost {
public:
    IdeHost();
    ~IdeHost();
    IdeHost(const IdeHost&) = delete;
    IdeHost& operator=(const IdeHost&) = delete;

    Workspace& CurrentWorkspace() { return workspace_; }
    IdeServices& Services() { return services_; }
    ExpertRegistry& Registry() { return registry_; }

    // The window whose handle HostWindow gives; set it before loading the libraries.
    void SetHostWindow(QWidget* window) { window_ = window; }

    // Loads every library named in section Modules of DELPHI.INI, then every one named in
    // section Experts, each in the order of the file; when Experts names none, the library
    // installed with the IDE, if there is one. Each library that is skipped goes to report;
    // returns how many were. A DELPHI.INI that is there but cannot be read is reported (and
    // counted) too, and no library is loaded.
    int LoadExpertLibraries(const std::function<void(const ShortString& message)>& report);
    // True after LoadExpertLibraries found DELPHI.INI unreadable.
    bool ProfileUnreadable() const { return profileUnreadable_; }
    // The installed library that LoadExpertLibraries took for want of one in DELPHI.INI.
    const std::optional<std::string>& InstalledLibraryTaken() const { return installedTaken_; }

    struct MenuEntry {
        TIExpert* expert;
        ShortString caption; // "-" for a separator line
        bool enabled;
    };
    // An item's caption and whether it is enabled, as the expert says now.
    ShortString CaptionOf(TIExpert* expert);
    bool IsEnabled(TIExpert* expert);

    // The Help menu as it reads now: each menu expert asked for its caption and state.
    std::vector<MenuEntry> HelpMenu();

    struct GalleryEntry {
        TIExpert* expert;
        ShortString name;
        ShortString description;
    };
    // One page of the File > New gallery: the experts of that kind with name and description.
    std::vector<GalleryEntry> Gallery(TExpertKind kind);
    // A gallery entry's picture; the bitmap the expert hands over is freed here.
    QImage GalleryPicture(TIExpert* expert);

    // Carries the expert out; what escapes it is reported as an error.
    void RunExpert(TIExpert* expert);

    // Disposes of the experts, then terminates and unloads the expert libraries, last loaded
    // first, and last the modules.
    void Shutdown();

private:
    Workspace workspace_;
    ExpertRegistry registry_;
    IdeServices services_;
    ModuleLibraries modules_; // before the experts' libraries: it goes after them
    ExpertLibraries libraries_;
    QPointer<QWidget> window_;
    bool profileUnreadable_ = false;
    std::optional<std::string> installedTaken_;
};

// The first line of a text (up to its first CR or LF).
ShortString FirstLine(const ShortString& text);

} // namespace oriel::ide
