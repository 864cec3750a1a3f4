#include "frame/done_experts.h"

#include "frame/library_state.h"
#include "frame/standard_handler.h"
#include "tools/sys_info_window.h"

#include <QWidget>

namespace oriel {

namespace {
void FreeWindow(QWidget*& window) {
    QWidget* freed = window;
    window = nullptr;
    delete freed;
}
} // namespace

void DoneExperts() {
    Guarded([] { CloseLocaleViewer(); });
    Guarded([] {
        if (!ResourceMonitorWindow)
            return;
        ResourceMonitorWindow->close();
        FreeWindow(ResourceMonitorWindow);
    });
    Guarded([] { FreeWindow(ProjectInfoWindow); });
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
