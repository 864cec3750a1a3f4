// The whole conversion: a C header and its includes read, a Pascal unit's text written.
#pragma once

#include "c_import/c_preprocessor.h"
#include "c_import/pascal_unit_writer.h"

namespace oriel::c_import {

// The unit for the header, and its records; throws SourceError ("FILE:LINE:COLUMN: message") when
// the header or its includes cannot be read.
PascalUnit ConvertCHeader(const std::string& header, const PreprocessorOptions& preprocessing,
                          const UnitOptions& options);

} // namespace oriel::c_import
