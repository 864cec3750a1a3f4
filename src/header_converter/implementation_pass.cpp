#include "header_converter/implementation_pass.h"

#include "header_converter/type_text.h"

namespace oriel {

void ImplementationPass::Run() {
    ShortString line;
    while (!intermediate_.Eof() && intermediate_.ReadLine(line)) {
        // 1.
        NormalizeText(line);
        if (line.Empty())
            continue;
        // 2. Brace comments come a second time; directives and constants do not.
        if (line[1] == '{') {
            if (line.Length() < 2 || (line[2] != '$' && line[2] != '}'))
                unit_.WriteLine(line);
            continue;
        }
        // 3. Type declarations, with their bodies.
        if (Pos("typedef ", line)) {
            if (Pos("{", line))
                SkipBody();
            continue;
        }
        // 4. Routines.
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
