/*
 * Opens the DLL source dialog and ignores how it was closed.
 */
#include "generators/dll_source_run.h"

#include "generators/dll_source_form.h"

namespace oriel {

void RunDLLSourceExpert() {
    TDLLSourceForm form;
    form.ShowModal();
}

} // namespace oriel
