/*
 * Gives the resource converter its fixed menu texts and opens the converter's dialog when the item
 * is run.
 */
#include "frame/res_conv_expert.h"

#include "frame/standard_handler.h"
#include "resource_converter/res_conv_dialog.h"

namespace oriel {

ShortString TResConvExpert::DisplayName() {
    return Guarded(ShortString(), [] { return ShortString("Resource Converter"); });
}

ShortString TResConvExpert::IdentityString() {
    return Guarded(ShortString(), [] { return ShortString("Oriel.TResConvExpert"); });
}

// The ampersand makes the digit 1 the item's accelerator key.
ShortString TResConvExpert::MenuCaption() {
    return Guarded(ShortString(),
                   [] { return ShortString("&16- to 32-bit Resource Converter..."); });
}

void TResConvExpert::Run() {
    Guarded([] { RunResConvDialog(); });
}

} // namespace oriel
