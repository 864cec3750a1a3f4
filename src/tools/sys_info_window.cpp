#include "tools/sys_info_window.h"

#include "host/shutdown_list.h"
#include "tools/sys_info_form.h"

#include <QPointer>

namespace oriel {

namespace {
// Guarded: the owner, the host's main window, may free the window before termination does.
QPointer<TSysInfoForm>& Window() {
    static QPointer<TSysInfoForm> window;
    return window;
}
} // namespace

void RunSysInfoExpert() {
    QPointer<TSysInfoForm>& window = Window();
    if (!window) {
        window = new TSysInfoForm;
        AtShutdown(ShutdownStage::LocaleViewer, CloseLocaleViewer);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void CloseLocaleViewer() {
    delete Window().data();
    Window() = nullptr;
}

QWidget* LocaleViewerWindow() {
    return Window().data();
}

} // namespace oriel
