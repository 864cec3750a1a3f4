/*
 * Answers what the expert libraries ask of the IDE. An operation first tells the watcher its name
 * and arguments, then goes to the workspace or to a hook. Nothing is cached, so answers about the
 * project describe the one that is open at that moment; with none open, paths are empty and totals
 * are 0.
 */
#include "ide/ide_services.h"

#include "platform/ui_driver.h"

namespace oriel::ide {

// Only a reference to the workspace is kept, so it must outlive this object; IdeHost declares its
// workspace first for that order.
IdeServices::IdeServices(Workspace& workspace, Hooks hooks)
    : workspace_(workspace), hooks_(std::move(hooks)) {}

void IdeServices::Watch(std::string call) {
    // Calling an empty std::function would throw, so a missing watcher is tested for.
    if (hooks_.watch)
        hooks_.watch(call);
}

bool IdeServices::ShutProject() {
    // The call is announced before it is carried out, here and below, so the watcher hears of it
    // even if the workspace refuses or throws.
    Watch("ShutProject");
    return workspace_.ShutProject();
}

bool IdeServices::LoadProjectFrom(const ShortString& fileName) {
    Watch("LoadProjectFrom " + fileName.Str());
    return workspace_.LoadProjectFrom(fileName.View());
}

bool IdeServices::StoreProject() {
    Watch("StoreProject");
    return workspace_.StoreProject();
}

bool IdeServices::ShutFile(const ShortString& fileName) {
    Watch("ShutFile " + fileName.Str());
    return workspace_.ShutFile(fileName.View());
}

bool IdeServices::LoadFileInEditor(const ShortString& fileName) {
    Watch("LoadFileInEditor " + fileName.Str());
    return workspace_.LoadFileInEditor(fileName.View());
}

bool IdeServices::RereadFile(const ShortString& fileName) {
    Watch("RereadFile " + fileName.Str());
    return workspace_.RereadFile(fileName.View());
}

bool IdeServices::AddNewModule(const ShortString& fileName, TIStream* source, TIStream* form,
                               std::uint16_t flags) {
    // The spaces are placed so that absent streams leave no gap: both streams and flags 3 give
    // "AddNewModule A.PAS source form 3", neither gives "AddNewModule A.PAS 3".
    Watch("AddNewModule " + fileName.Str() + (source ? " source" : "") + (form ? " form " : " ") +
          std::to_string(flags));
    workspace_.AddNewModule(fileName.View(), source, form, flags);
    return true;
}

HWND IdeServices::HostWindow() {
    Watch("HostWindow");
    return hooks_.hostWindow ? hooks_.hostWindow() : 0;
}

ShortString IdeServices::ProjectPath() {
    Watch("ProjectPath");
    const Project* project = workspace_.CurrentProject();
    return project ? ShortString(project->Path()) : ShortString();
}

std::int16_t IdeServices::UnitTotal() {
    Watch("UnitTotal");
    const Project* project = workspace_.CurrentProject();
    // The interface counts in 16 bits; totals up to 32767 pass unchanged.
    return static_cast<std::int16_t>(project ? project->UnitTotal() : 0);
}

ShortString IdeServices::UnitPath(std::int16_t index) {
    Watch("UnitPath " + std::to_string(index));
    const Project* project = workspace_.CurrentProject();
    // The index is passed on as it came; its range is the project's concern.
    return project ? ShortString(project->UnitPath(index)) : ShortString();
}

std::int16_t IdeServices::FormTotal() {
    Watch("FormTotal");
    const Project* project = workspace_.CurrentProject();
    return static_cast<std::int16_t>(project ? project->FormTotal() : 0);
}

ShortString IdeServices::FormPath(std::int16_t index) {
    Watch("FormPath " + std::to_string(index));
    const Project* project = workspace_.CurrentProject();
    return project ? ShortString(project->FormPath(index)) : ShortString();
}

bool IdeServices::FileIsOpen(const ShortString& fileName) {
    Watch("FileIsOpen " + fileName.Str());
    return workspace_.FileIsOpen(fileName.View());
}

bool IdeServices::ProposeModuleNames(ShortString& unitName, ShortString& fileName) {
    // Both parameters are results that the workspace fills in, so there are no arguments to
    // announce.
    Watch("ProposeModuleNames");
    workspace_.ProposeModuleNames(unitName, fileName);
    return true;
}

void IdeServices::ReportError(const ShortString& message) {
    // IdeHost sets no hook, so its errors reach ShowError unless one is put in through
    // CurrentHooks.
    if (hooks_.reportError)
        hooks_.reportError(message);
    else
        ShowError(message);
}

} // namespace oriel::ide
