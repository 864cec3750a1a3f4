// The programs that check a unit's records against C's: a C program and a Pascal program that
// each print the size and every field offset of every record, one "KEY VALUE" line each, and
// the comparison of what they print.
#pragma once

#include "c_import/pascal_unit_writer.h"

#include <string>
#include <vector>

namespace oriel::c_import {

// The C program, including the header by its path.
std::string LayoutProgramC(const std::vector<RecordFields>& records, const std::string& header);
// The Pascal program `program` that uses the unit. It is in objfpc mode, where @ on a
// procedural field is the field's address (in delphi mode it is the procedure's).
std::string LayoutProgramPascal(const std::vector<RecordFields>& records,
                                const std::string& program, const std::string& unit);

struct LayoutComparison {
    std::size_t compared = 0;             // keys both printed
    std::vector<std::string> differences; // "RECORD.FIELD: C 8, Pascal 4" ("RECORD: size ...")
};

// What the two programs printed, compared key by key in the C program's order.
LayoutComparison CompareLayouts(const std::string& cOutput, const std::string& pascalOutput);

} // namespace oriel::c_import
