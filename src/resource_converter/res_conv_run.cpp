#include "resource_converter/res_conv_run.h"

#include "resource_converter/res_conv_form.h"

namespace oriel {

void RunResConvExpert() {
    TResConvForm form;
    form.ShowModal();
}

} // namespace oriel
