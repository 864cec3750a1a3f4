/*
 * Puts the locale settings viewer on the menu, with three fixed strings for the host and a Run
 * that calls RunSysInfoExpert through Guarded.
 */
#include "frame/sys_info_expert.h"

#include "frame/standard_handler.h"
#include "tools/sys_info_window.h"

namespace oriel {

ShortString TSysInfoExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("SysInfo"); });
}

ShortString TSysInfoExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TSysInfoExpert"); });
}

ShortString TSysInfoExpert::MenuCaption() {
    return Guarded(ShortString(), [] { return ShortString("&SysUtils Info Expert..."); });
}

void TSysInfoExpert::Run() {
    Guarded([] { RunSysInfoExpert(); });
}

} // namespace oriel
