/*
 * Holds the one resource monitor window in a function-local static that opening, closing and
 * discarding share. The first run passes CloseResourceMonitor along for shutdown; that path calls
 * the close query on the window before it goes.
 */
#include "tools/resource_monitor_run.h"

#include "host/standard_handler.h"
#include "tools/modeless_window.h"
#include "tools/resource_monitor_form.h"

namespace oriel {

const ShutdownStage ResourceMonitorStage;

namespace {
ModelessWindow<TResourceMonitorForm>& Window() {
    static ModelessWindow<TResourceMonitorForm> window;
    return window;
}
} // namespace

void RunResourceMonitorExpert() {
    Window().Open(ResourceMonitorStage, CloseResourceMonitor).Show();
}

// The close query saves the window's place and colour.
void CloseResourceMonitor() {
    Window().Close([](TResourceMonitorForm& window) {
        Guarded([&window] {
            bool canClose = true;
            window.FormCloseQuery(canClose);
        });
    });
}

// Without the close query, settings written earlier stay as they are.
void DiscardResourceMonitor() {
    Window().Close();
}

} // namespace oriel
