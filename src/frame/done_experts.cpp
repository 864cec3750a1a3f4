/*
 * Tears down the library's windows and then its loaded expert libraries, each step guarded
 * separately so that one failure does not keep the later ones from running.
 */
#include "frame/done_experts.h"

#include "frame/library_state.h"
#include "frame/standard_handler.h"
#include "tools/project_info.h"

#include <QWidget>

namespace oriel {

namespace {
// The global is cleared before the delete, so code reached from the destructor finds null, not a
// half-destroyed window.
void FreeWindow(QWidget*& window) {
    QWidget* freed = window;
    window = nullptr;
    delete freed;
}
} // namespace

void DoneExperts() {
    Guarded([] { FreeWindow(LocaleViewerWindow); });
    Guarded([] {
        if (!ResourceMonitorWindow)
            return;
        ResourceMonitorWindow->close();
        FreeWindow(ResourceMonitorWindow);
    });
    Guarded([] { CloseProjectInformation(); });
    // The count drops before the entry is used: with three loaded, entries 2, 1 and 0 are taken.
    // Terminate must precede FreeLibrary, since its code lies in that module.
    while (LoadedExpertLibraryCount > 0) {
        LoadedExpertLibrary& library = LoadedExpertLibraries[--LoadedExpertLibraryCount];
        Guarded([&library] {
            if (library.terminate)
                library.terminate();
        });
        FreeLibrary(library.module);
        library = {};
    }
}

} // namespace oriel
