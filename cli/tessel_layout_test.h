// tessel --modern --layout-test: a unit's records as the C compiler lays them out and as Free
// Pascal does, compared field by field.
#pragma once

#include "c_import/pascal_unit_writer.h"

#include <string>
#include <vector>

namespace oriel {

struct LayoutTest {
    std::string header;
    std::string unitFile; // written already; the programs are written and built beside it
    std::string unitName;
    std::vector<std::string> includeDirectories;
    std::vector<std::string> defines;
};

// Writes, builds (cc, fpc) and runs the two programs, and reports each size or offset that
// differs on standard output. The exit status: 0 all agree, 1 one differs, 3 a program does
// not build or run.
int RunLayoutTest(const LayoutTest& test, const std::vector<c_import::RecordFields>& records);

} // namespace oriel
