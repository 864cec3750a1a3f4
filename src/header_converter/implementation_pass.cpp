#include "header_converter/implementation_pass.h"

#include "header_converter/type_text.h"

namespace oriel {

void ImplementationPass::Run() {
    ShortString line;
    while (!intermediate_.Eof() && intermediate_.ReadLine(line)) {
        // The line normalized; a blank one is dropped.
        NormalizeText(line);
        if (line.Empty())
            continue;
        // Brace comments come a second time; directives and constants do not.
        if (line[1] == '{') {
            if (line.Length() < 2 || (line[2] != '$' && line[2] != '}'))
                unit_.WriteLine(line);
            continue;
        }
        // Type declarations are skipped, with their bodies.
        if (Pos("typedef ", line)) {
            if (Pos("{", line))
                SkipBody();
            continue;
        }
        // Routines: an implicit unit binds each one here.
        if (Pos("(", line) && !explicitUnit_)
            prototypes_.Translate(line, intermediate_, UnitPass::Implementation);
    }
}

void ImplementationPass::SkipBody() {
    ShortString line;
    while (!intermediate_.Eof() && intermediate_.ReadLine(line))
        if (Pos("}", line))
            return;
}

} // namespace oriel
