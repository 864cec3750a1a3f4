#include "frame/done_experts.h"

#include "host/library_state.h"
#include "host/shutdown_list.h"
#include "tools/project_info_run.h"
#include "tools/resource_monitor_run.h"
#include "tools/sys_info_run.h"

namespace oriel {

void DoneExperts() {
    RunShutdownList(
        {&SysInfoStage, &ResourceMonitorStage, &ProjectInfoWindowStage, &ExpertLibrariesStage});
}

} // namespace oriel
