/*
 * Keeps the form in a local variable and ignores its modal result.
 */
#include "generators/dll_source_dialog.h"

#include "generators/dll_source_form.h"

namespace oriel {

void RunDLLSourceDialog() {
    TDLLSourceForm form;
    form.ShowModal();
}

} // namespace oriel
