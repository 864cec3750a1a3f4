#include "tools/expert_loader_run.h"

#include "host/library_state.h"
#include "platform/ui_driver.h"
#include "tools/expert_library_loading.h"
#include "tools/expert_load_form.h"

#include <memory>

namespace oriel {

void RunExpertLoader() {
    if (!ToolServices) {
        ShowError("ToolServices not available!");
        return;
    }
    if (!LibraryRegisterProc) {
        ShowError("LibraryExpertProcedure not available!");
        return;
    }
    if (LoadedExpertLibraryCount >= MaxLoadedExpertLibraries) {
        ShowError(ExpertTableFullMessage);
        return;
    }
    const auto form = std::make_unique<TExpertLoadForm>();
    if (form->ShowModal() != mrOk)
        return;
    LoadExpertLibraryFile(form->FileName());
}

} // namespace oriel
