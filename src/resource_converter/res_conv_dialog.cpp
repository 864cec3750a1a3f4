/*
 * The form lives on the stack and is destroyed once ShowModal returns.
 */
#include "resource_converter/res_conv_dialog.h"

#include "resource_converter/res_conv_form.h"

namespace oriel {

void RunResConvDialog() {
    TResConvForm form;
    form.ShowModal();
}

} // namespace oriel
