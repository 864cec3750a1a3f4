/*
 * Runs the locale viewer through one function-local holder; later runs show the same window
 * without composing its texts again.
 */
#include "tools/sys_info_window.h"

#include "tools/modeless_window.h"
#include "tools/sys_info_form.h"

namespace oriel {

namespace {
ModelessWindow<TSysInfoForm>& Window() {
    static ModelessWindow<TSysInfoForm> window;
    return window;
}
} // namespace

void RunSysInfoExpert() {
    Window().Open(ShutdownStage::LocaleViewer, CloseLocaleViewer).Show();
}

void CloseLocaleViewer() {
    Window().Close();
}

QWidget* LocaleViewerWindow() {
    return Window().Get();
}

} // namespace oriel
