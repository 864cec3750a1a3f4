/*
 * Creates the resource monitor window on demand and registers its closing for shutdown each time
 * it creates one. Later runs only raise the existing window. Closing saves through the form's
 * close query, then deletes it.
 */
#include "tools/resource_monitor_window.h"

#include "host/shutdown_list.h"
#include "host/standard_handler.h"
#include "tools/resource_monitor_form.h"

#include <QPointer>

namespace oriel {

namespace {
// Guarded: the owner, the host's main window, may free the window before termination does.
QPointer<TResourceMonitorForm>& Window() {
    static QPointer<TResourceMonitorForm> window;
    return window;
}
} // namespace

void RunResInfoExpert() {
    QPointer<TResourceMonitorForm>& window = Window();
    if (!window) {
        window = new TResourceMonitorForm;
        AtShutdown(ShutdownStage::ResourceMonitor, CloseResourceMonitor);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void CloseResourceMonitor() {
    TResourceMonitorForm* window = Window().data();
    // Cleared before the query runs, so ResourceMonitorWindow already gives null while the window
    // is closing.
    Window() = nullptr;
    if (!window)
        return;
    Guarded([window] {
        bool canClose = true;
        window->FormCloseQuery(canClose);
    });
    delete window;
}

QWidget* ResourceMonitorWindow() {
    return Window().data();
}

} // namespace oriel
