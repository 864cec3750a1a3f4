#include "tools/project_info.h"

#include "frame/library_state.h"
#include "tools/information_form.h"

#include <utility>

namespace oriel {

void RunProjectInfoExpert() {
    if (!ProjectInfoWindow) {
        auto* created = new TInformationForm();
        // Its owner may free it first (the host's window, when the host goes before us).
        QObject::connect(created, &QObject::destroyed, [] { ProjectInfoWindow = nullptr; });
        ProjectInfoWindow = created;
    }
    auto* window = static_cast<TInformationForm*>(ProjectInfoWindow);
    window->UpdateProj();
    window->show();
    window->raise();
    window->activateWindow();
}

void CloseProjectInformation() {
    delete std::exchange(ProjectInfoWindow, nullptr);
}

} // namespace oriel
