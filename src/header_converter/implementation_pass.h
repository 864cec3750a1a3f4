// The implementation pass: reads the intermediate file once more, copies the brace comments
// and, for an implicit unit, writes each routine again with its external clause.
#pragma once

#include "header_converter/prototype_translator.h"
#include "header_converter/text_streams.h"

namespace oriel {

class ImplementationPass {
public:
    ImplementationPass(LineSource& intermediate, TextSink& unit, bool explicitUnit,
                       PrototypeTranslator& prototypes)
        : intermediate_(intermediate), unit_(unit), explicitUnit_(explicitUnit),
          prototypes_(prototypes) {}

    // Translates the intermediate file up to its end or its first failed read.
    void Run();

private:
    // Drops the lines of a record or enumeration body, up to the one that holds the "}".
    void SkipBody();

    LineSource& intermediate_;
    TextSink& unit_;
    bool explicitUnit_;
    PrototypeTranslator& prototypes_;
};

} // namespace oriel
