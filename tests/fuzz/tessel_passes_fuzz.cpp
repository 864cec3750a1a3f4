// Feeds arbitrary bytes as a C header through the converter's three passes, for an implicit
// unit (the same bytes also serve as its definition file) and an explicit one. Every input
// ends with a unit and no sanitizer finding.
#include "header_converter/conversion_state.h"
#include "header_converter/export_table.h"
#include "header_converter/header_pass.h"
#include "header_converter/implementation_pass.h"
#include "header_converter/interface_pass.h"
#include "header_converter/prototype_translator.h"
#include "header_converter/text_helpers.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Convert(const std::string& header, bool explicitUnit) {
    using namespace oriel;
    ConversionState state;
    test::StringSink intermediate;
    {
        test::StringLineSource lines(header);
        HeaderPass(intermediate, state).Run(lines);
    }
    test::StringLineSource definition(header);
    const ExportTable exports(definition, "");
    state.DefAvailable = !explicitUnit;
    test::StringSink unit, nameList;
    PrototypeTranslator prototypes(
        PrototypeTarget{unit, explicitUnit, "FUZZ", &exports, explicitUnit ? &nameList : nullptr},
        state);
    {
        test::StringLineSource lines(std::string(intermediate.Text()));
        InterfacePass(lines, unit, state, prototypes).Run();
    }
    {
        test::StringLineSource lines(std::string(intermediate.Text()));
        ImplementationPass(lines, unit, explicitUnit, prototypes).Run();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string header(reinterpret_cast<const char*>(data), size);
    Convert(header, false);
    Convert(header, true);
    return 0;
}
