#include "tools/project_info.h"

#include "host/shutdown_list.h"
#include "tools/information_form.h"

#include <QPointer>

namespace oriel {

namespace {
// Guarded: its owner, the host's window, may free it first when the host goes before us.
QPointer<TInformationForm>& Window() {
    static QPointer<TInformationForm> window;
    return window;
}
} // namespace

void RunProjectInfoExpert() {
    QPointer<TInformationForm>& window = Window();
    if (!window) {
        window = new TInformationForm();
        AtShutdown(ShutdownStage::ProjectInfoWindow, CloseProjectInformation);
    }
    window->UpdateProj();
    window->show();
    window->raise();
    window->activateWindow();
}

void CloseProjectInformation() {
    delete Window().data();
    Window() = nullptr;
}

QWidget* ProjectInfoWindow() {
    return Window().data();
}

} // namespace oriel
