/*
 * Carries out the work of the load and unload steps, installing the settings object through
 * SetSettings and deleting it the same way.
 */
#include "frame/library_initialisation.h"

#include "frame/expert_registration.h"
#include "host/library_state.h"
#include "host/standard_handler.h"
#include "platform/application.h"
#include "platform/dos_path.h"
#include "platform/interactive_driver.h"
#include "platform/modules.h"

#include <memory>

namespace oriel {

ShortString HelpFileFor(const ShortString& libraryFileName) {
    return ChangeFileExt(libraryFileName, ".HLP");
}

void InitialiseLibrary() {
    UseInteractiveDriver();
    // Guarded apart from the next step, so that a settings file that cannot be opened still lets
    // the help file be set.
    Guarded([] { SetSettings(std::make_unique<TIniFile>(ShortString("DELPHI.INI"))); });
    Guarded([] {
        // An address inside this library makes the module lookup name the library's own file
        // rather than the host program's.
        const void* insideLibrary = reinterpret_cast<const void*>(&InitialiseLibrary);
        Application().HelpFile = HelpFileFor(GetModuleFileNameOf(insideLibrary));
    });
}

void ExitLibrary() {
    SetSettings(nullptr);
    ReleaseProjectInfoExpert();
}

} // namespace oriel
