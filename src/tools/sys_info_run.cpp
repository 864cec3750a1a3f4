/*
 * Opens, shows and closes one SysInfo window kept in a function-local static; closing it saves
 * nothing and needs no query.
 */
#include "tools/sys_info_run.h"

#include "tools/modeless_window.h"
#include "tools/sys_info_form.h"

namespace oriel {

const ShutdownStage SysInfoStage;

namespace {
ModelessWindow<TSysInfoForm>& Window() {
    static ModelessWindow<TSysInfoForm> window;
    return window;
}
} // namespace

void RunSysInfoExpert() {
    Window().Open(SysInfoStage, CloseSysInfo).Show();
}

void CloseSysInfo() {
    Window().Close();
}

} // namespace oriel
