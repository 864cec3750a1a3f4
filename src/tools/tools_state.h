// The tools' process-wide state taken back to what a fresh process has: none of the modeless
// windows (SysInfo, resource monitor, project information) exists; the resource monitor is
// freed without saving its place and colour.
#pragma once

namespace oriel {

void ResetToolsState();

} // namespace oriel
