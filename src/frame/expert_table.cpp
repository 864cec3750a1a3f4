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

#include <cstddef>
#include <iterator>

namespace oriel {

// Every row except 15 stores this function's address as its state, the separators too, because
// TExpert::MenuState calls the pointer without testing it. An item whose availability can change
// needs a function of its own, as row 15 has.
TExpertState Enabled() {
    return TExpertState::Enabled;
}

namespace {
// Short names for the kind column. The Tessel rows state their kind twice, once here and once as
// the argument to RunTessel: row 3 is a ProjectEntry and passes ProjectEntry. Changing one of them
// alone would make the host and the converter disagree about how the expert was started.
constexpr auto MenuItem = TExpertKind::MenuItem;
constexpr auto FormEntry = TExpertKind::FormEntry;
constexpr auto ProjectEntry = TExpertKind::ProjectEntry;

constexpr std::string_view TesselCaption = "Oriel's C DLL &Header Converter (1.03)...";
constexpr std::string_view TesselDescription = "Convert C Header Files into Import Units";

// The gallery variants repeat the name, caption, state and Run of the expert they present.
constexpr ExpertRow Rows[] = {
    {.className = "TStart",
     .identity = "Oriel.TStart",
     .name = "-",
     .caption = "-",
     .kind = MenuItem,
     .state = Enabled},
    {.className = "TTesselExpert",
     .identity = "Oriel.TTesselExpert",
     .name = "Tessel Expert",
     .caption = TesselCaption,
     .kind = MenuItem,
     .state = Enabled,
     .run = [] { RunTessel(TExpertKind::MenuItem); }},
    {.className = "TTesselProjectExpert",
     .identity = "Oriel.TTesselProjectExpert",
     .name = "Tessel Expert",
     .caption = TesselCaption,
     .kind = ProjectEntry,
     .state = Enabled,
     .description = TesselDescription,
     .bitmap = "TESSEL",
     .run = [] { RunTessel(TExpertKind::ProjectEntry); }},
    {.className = "TTesselFormExpert",
     .identity = "Oriel.TTesselFormExpert",
     .name = "Tessel Expert",
     .caption = TesselCaption,
     .kind = FormEntry,
     .state = Enabled,
     .description = TesselDescription,
     .bitmap = "TESSEL",
     .run = [] { RunTessel(TExpertKind::FormEntry); }},
    {.className = "TResConvExpert",
     .identity = "Oriel.TResConvExpert",
     .name = "Resource Converter",
     .caption = "&16- to 32-bit Resource Converter...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunResConvExpert},
    {.className = "TExpertLoader",
     .identity = "Oriel.ExpertLoader",
     .name = "ExpertLoader",
     .caption = "&Dynamic Expert Loader...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunExpertLoader},
    {.className = "TLumenOrielExpert",
     .identity = "Oriel.TLumenOrielExpert",
     .name = "Table Form Expert",
     .caption = "&Table Form Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunTableFormExpert},
    {.className = "TLumenOrielFormExpert",
     .identity = "Oriel.TLumenOrielFormExpert",
     .name = "Table Form Expert",
     .caption = "&Table Form Expert...",
     .kind = FormEntry,
     .state = Enabled,
     .description = "The Table Form Expert of Lumen and Oriel, its two authors",
     .bitmap = "TABLE",
     .run = RunTableFormExpert},
    {.className = "TSplashExpert",
     .identity = "Oriel.TSplashExpert",
     .name = "Splash Form Expert",
     .caption = "&Splash Form Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunSplashExpert},
    {.className = "TSplashFormExpert",
     .identity = "Oriel.TSplashFormExpert",
     .name = "Splash Form Expert",
     .caption = "&Splash Form Expert...",
     .kind = FormEntry,
     .state = Enabled,
     .description = "This Splash Form Experts creates a new Delphi Form, and also\r\n"
                    "opens the generated form and unit in the IDE.",
     .bitmap = "SPLASH",
     .run = RunSplashExpert},
    {.className = "TComponentExpert",
     .identity = "Oriel.TComponentExpert",
     .name = "Component Expert",
     .caption = "&Component Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunComponentExpert},
    {.className = "TComponentProjectExpert",
     .identity = "Oriel.TComponentProjectExpert",
     .name = "Component Expert",
     .caption = "&Component Expert...",
     .kind = ProjectEntry,
     .state = Enabled,
     .description = "This Project Experts creates a new Delphi Component, and also\r\n"
                    "opens the generated component unit as new project in the IDE.",
     .bitmap = "COMPONENT",
     .run = RunComponentExpert},
    {.className = "TDLLSourceExpert",
     .identity = "Oriel.TDLLSourceExpert",
     .name = "DLL Source Expert",
     .caption = "&DLL Source Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunDLLSourceExpert},
    {.className = "TDLLSourceProjectExpert",
     .identity = "Oriel.TDLLSourceProjectExpert",
     .name = "DLL Source Expert",
     .caption = "&DLL Source Expert...",
     .kind = ProjectEntry,
     .state = Enabled,
     .description = "This Project Experts generates and opens a new DLL Source File\r"
                    "Written for Oriel's Collection of Delphi 1.0 Experts",
     .bitmap = "DLL",
     .run = RunDLLSourceExpert},
    {.className = "TProjectInfoExpert",
     .identity = "Oriel.TProjectInfoExpert",
     .name = "Project Info",
     .computedCaption = ProjectInfoCaption,
     .kind = MenuItem,
     .state = ProjectInfoState,
     .run = RunProjectInfoExpert,
     .keptForUpdateProj = true},
    {.className = "TResInfoExpert",
     .identity = "Oriel.TResInfoExpert",
     .name = "ResInfo",
     .caption = "&Resource Info Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunResourceMonitorExpert},
    {.className = "TSysInfoExpert",
     .identity = "Oriel.TSysInfoExpert",
     .name = "SysInfo",
     .caption = "&SysUtils Info Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunSysInfoExpert},
    {.className = "TFileOpenExpert",
     .identity = "Oriel.TFileOpenExpert",
     .name = "FileOpen Expert",
     .caption = "&FileOpen Expert...",
     .kind = MenuItem,
     .state = Enabled,
     .run = RunFileOpenExpert},
    {.className = "TOrielExpert",
     .identity = "Oriel.TOrielExpert",
     .name = "Oriel",
     .caption = "&Oriel's Collection of Experts:",
     .kind = MenuItem,
     .state = Enabled,
     .run = ShowAboutBox},
    {.className = "TStop",
     .identity = "Oriel.TStop",
     .name = "-",
     .caption = "-",
     .kind = MenuItem,
     .state = Enabled},
};

// The place of the one row marked keptForUpdateProj; past the end when none or more than one
// is.
constexpr std::size_t KeptPlace() {
    std::size_t kept = std::size(Rows);
    for (std::size_t place = 0; place < std::size(Rows); ++place) {
        if (!Rows[place].keptForUpdateProj)
            continue;
        if (kept != std::size(Rows))
            return std::size(Rows);
        kept = place;
    }
    return kept;
}
static_assert(KeptPlace() < std::size(Rows), "exactly one expert is kept for UPDATEPROJ");
} // namespace

constexpr std::span<const ExpertRow> ExpertTable = Rows;

const ExpertRow& ProjectInfoExpertRow() {
    return Rows[KeptPlace()];
}

} // namespace oriel
