#include "tools/project_info_menu.h"

#include "host/library_state.h"
#include "platform/dos_path.h"

namespace oriel {

namespace {
// The open project's file name; empty when there is none or no host to ask.
ShortString OpenProjectPath() {
    return ToolServices ? ToolServices->ProjectPath() : ShortString();
}
} // namespace

ShortString ProjectInfoCaption() {
    const ShortString project = OpenProjectPath();
    if (project.Empty())
        return "No Project Information Available";
    return "&Project Info about " + ExtractFileName(project) + "...";
}

TExpertState ProjectInfoState() {
    return OpenProjectPath().Empty() ? TExpertState::Disabled : TExpertState::Enabled;
}

} // namespace oriel
