// Feeds arbitrary bytes as a C header through the modern converter: tokenizer, preprocessor,
// declaration parser and unit writer. Every input gives a unit or a SourceError; no other
// exception and no sanitizer finding. Only the built-in headers are searched (besides the
// header's own directory), so what an input includes is bounded and the same on every machine.
#include "c_import/convert_c_header.h"
#include "fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace oriel::c_import;
    static const std::string header = oriel::fuzz::ScratchDirectory() + "/fuzz.h";
    oriel::fuzz::WriteInput(header, data, size);
    PreprocessorOptions preprocessing;
    preprocessing.systemDirectories.clear();
    UnitOptions unit{"fuzz", "fuzz", "delphi", "fuzz.h"};
    try {
        ConvertCHeader(header, preprocessing, unit);
    } catch (const SourceError&) {
    }
    return 0;
}
