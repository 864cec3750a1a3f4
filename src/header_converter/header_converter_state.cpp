/*
 * Replaces the type map with a fresh one and forgets chosen headers.
 */
#include "header_converter/header_converter_state.h"

#include "header_converter/tessel_form.h"
#include "header_converter/type_map.h"

namespace oriel {

void ResetHeaderConverterState() {
    TypeMap() = TTypeMap();
    ForgetChosenHeaders();
}

} // namespace oriel
