#include "frame/expert_table.h"

#include "frame/splash_window.h"
#include "generators/component_run.h"
#include "generators/dll_source_run.h"
#include "generators/splash_run.h"
#include "generators/table_form_run.h"
#include "header_converter/tessel_run.h"
#include "resource_converter/res_conv_run.h"
#include "tools/expert_loader_run.h"
#include "tools/file_open_run.h"
#include "tools/project_info_menu.h"
#include "tools/project_info_run.h"
#include "tools/resource_monitor_run.h"
#include "tools/sys_info_run.h"

namespace oriel {

TExpertState Enabled() {
    return TExpertState::Enabled;
}

namespace {
constexpr auto MenuItem = TExpertKind::MenuItem;
constexpr auto FormEntry = TExpertKind::FormEntry;
constexpr auto ProjectEntry = TExpertKind::ProjectEntry;

constexpr std::string_view TesselCaption = "Oriel's C DLL &Header Converter (1.03)...";
constexpr std::string_view TesselDescription = "Convert C Header Files into Import Units";
} // namespace

// The gallery variants repeat the name, caption, state and Run of the expert they present.
constexpr ExpertRow ExpertTable[ExpertCount] = {
    {.row = 1,
     .className = "TStart",
     .identity = "Oriel.TStart",
     .name = "-",
     .caption = "-",
     .kind = MenuItem,
     .state = Enabled},
    {.row = 2,
     .className = "TTesselExpert",
     .identity = "Oriel.TTesselExpert",
     .name = "Tessel Expert",
     .caption = TesselCaption,
     .kind = MenuItem,
     .state = Enabled,
     .run = [] { RunTessel(TExpertKind::MenuItem); }},
    {.row = 3,
     .className = "TTesselProjectExpert",
     .identity = "Oriel.TTesselProjectExpert",
     .name = "Tessel Expert",
     .caption = TesselCaption,
     .kind = ProjectEntry,
     .state = Enabled,
     .description = TesselDescription,
     .bitmap = "TESSEL",
     .run = [] { RunTessel(TExpertKind::ProjectEntry); }},
    {.row = 4,
     .className = "TTesselFormExpert",
     .identity = "Oriel.TTesselFormExpert",
     .name = "Tessel Expert",
     .caption = TesselCaption,
     .kind = FormEntry,
     .state = Enabled,
     .description = TesselDescription,
     .bitmap = "TESSEL",
     .run = [] { RunTessel(TExpertKind::FormEntry); }},
    {.row = 5,
     .className = "TResConvExpert",
     .identity = "Oriel.TResConvExpert",
     .name = "Resource Converter",
     .caption = "&16- to 32-bit Resource Converter...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunResConvExpert},
    {.row = 6,
     .className = "TExpertLoader",
     .identity = "Oriel.ExpertLoader",
     .name = "ExpertLoader",
     .caption = "&Dynamic Expert Loader...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunExpertLoader},
    {.row = 7,
     .className = "TLumenOrielExpert",
     .identity = "Oriel.TLumenOrielExpert",
     .name = "Table Form Expert",
     .caption = "&Table Form Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunTableFormExpert},
    {.row = 8,
     .className = "TLumenOrielFormExpert",
     .identity = "Oriel.TLumenOrielFormExpert",
     .name = "Table Form Expert",
     .caption = "&Table Form Expert...",
     .kind = FormEntry,
     .state = Enabled,
     .description = "The Table Form Expert of Lumen and Oriel, its two authors",
     .bitmap = "TABLE",
     .run = RunTableFormExpert},
    {.row = 9,
     .className = "TSplashExpert",
     .identity = "Oriel.TSplashExpert",
     .name = "Splash Form Expert",
     .caption = "&Splash Form Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunSplashExpert},
    {.row = 10,
     .className = "TSplashFormExpert",
     .identity = "Oriel.TSplashFormExpert",
     .name = "Splash Form Expert",
     .caption = "&Splash Form Expert...",
     .kind = FormEntry,
     .state = Enabled,
     .description = "This Splash Form Experts creates a new Delphi Form, and also\r\n"
                    "opens the generated form and unit in the IDE.",
     .bitmap = "SPLASH",
     .run = RunSplashExpert},
    {.row = 11,
     .className = "TComponentExpert",
     .identity = "Oriel.TComponentExpert",
     .name = "Component Expert",
     .caption = "&Component Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunComponentExpert},
    {.row = 12,
     .className = "TComponentProjectExpert",
     .identity = "Oriel.TComponentProjectExpert",
     .name = "Component Expert",
     .caption = "&Component Expert...",
     .kind = ProjectEntry,
     .state = Enabled,
     .description = "This Project Experts creates a new Delphi Component, and also\r\n"
                    "opens the generated component unit as new project in the IDE.",
     .bitmap = "COMPONENT",
     .run = RunComponentExpert},
    {.row = 13,
     .className = "TDLLSourceExpert",
     .identity = "Oriel.TDLLSourceExpert",
     .name = "DLL Source Expert",
     .caption = "&DLL Source Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunDLLSourceExpert},
    {.row = 14,
     .className = "TDLLSourceProjectExpert",
     .identity = "Oriel.TDLLSourceProjectExpert",
     .name = "DLL Source Expert",
     .caption = "&DLL Source Expert...",
     .kind = ProjectEntry,
     .state = Enabled,
     .description = "This Project Experts generates and opens a new DLL Source File\r"
                    "Written for Oriel's Collection of Delphi 1.0 Experts",
     .bitmap = "DLL",
     .run = RunDLLSourceExpert},
    {.row = 15,
     .className = "TProjectInfoExpert",
     .identity = "Oriel.TProjectInfoExpert",
     .name = "Project Info",
     .computedCaption = ProjectInfoCaption,
     .kind = MenuItem,
     .state = ProjectInfoState,
     .run = RunProjectInfoExpert},
    {.row = 16,
     .className = "TResInfoExpert",
     .identity = "Oriel.TResInfoExpert",
     .name = "ResInfo",
     .caption = "&Resource Info Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunResourceMonitorExpert},
    {.row = 17,
     .className = "TSysInfoExpert",
     .identity = "Oriel.TSysInfoExpert",
     .name = "SysInfo",
     .caption = "&SysUtils Info Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunSysInfoExpert},
    {.row = 18,
     .className = "TFileOpenExpert",
     .identity = "Oriel.TFileOpenExpert",
     .name = "FileOpen Expert",
     .caption = "&FileOpen Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunFileOpenExpert},
    {.row = 19,
     .className = "TOrielExpert",
     .identity = "Oriel.TOrielExpert",
     .name = "Oriel",
     .caption = "&Oriel's Collection of Experts:",
     .kind = MenuItem,
     .state = Enabled,
     .run = ShowAboutBox},
    {.row = 20,
     .className = "TStop",
     .identity = "Oriel.TStop",
     .name = "-",
     .caption = "-",
     .kind = MenuItem,
     .state = Enabled},
};

namespace {
constexpr bool RowsNumberedInOrder() {
    for (int row = 1; row <= ExpertCount; ++row)
        if (ExpertTable[row - 1].row != row)
            return false;
    return true;
}
static_assert(RowsNumberedInOrder());
static_assert(ExpertTable[ProjectInfoRow - 1].className == "TProjectInfoExpert");
} // namespace

} // namespace oriel
