/*
 * Ties a menu item to the project open in the host: state and caption are worked out from
 * OpenProjectPath at each query, so nothing about the project is stored here and nothing needs
 * refreshing.
 */
#include "frame/project_info_expert.h"

#include "frame/library_state.h"
#include "frame/standard_handler.h"
#include "platform/dos_path.h"
#include "tools/project_info.h"

namespace oriel {

namespace {
// The open project's file name; empty when there is none or no host to ask.
ShortString OpenProjectPath() {
    // ToolServices is null until the entry point ran; the empty path then disables the item.
    return ToolServices ? ToolServices->ProjectPath() : ShortString();
}
} // namespace

ShortString TProjectInfoExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("Project Info"); });
}

TExpertState TProjectInfoExpert::MenuState() {
    return Guarded(TExpertState::Disabled, [] {
        return OpenProjectPath().Empty() ? TExpertState::Disabled : TExpertState::Enabled;
    });
}

ShortString TProjectInfoExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TProjectInfoExpert"); });
}

ShortString TProjectInfoExpert::MenuCaption() {
    return Guarded(ShortString(), [] {
        const ShortString project = OpenProjectPath();
        if (project.Empty())
            return ShortString("No Project Information Available");
        // Only the name without its directory is shown: C:\WORK\DEMO.DPR gives "&Project Info
        // about DEMO.DPR...".
        return "&Project Info about " + ExtractFileName(project) + "...";
    });
}

void TProjectInfoExpert::Run() {
    Guarded([] { RunProjectInfoExpert(); });
}

} // namespace oriel
