/*
 * Closes the three tool windows in turn; where none exists, nothing changes.
 */
#include "tools/tools_state.h"

#include "tools/project_info_run.h"
#include "tools/resource_monitor_run.h"
#include "tools/sys_info_run.h"

namespace oriel {

void ResetToolsState() {
    CloseSysInfo();
    DiscardResourceMonitor();
    CloseProjectInformation();
}

} // namespace oriel
