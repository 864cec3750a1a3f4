// Writes the declarations of a C header as a Free Pascal unit that imports the library.
#pragma once

#include "c_import/c_parser.h"

#include <string>

namespace oriel::c_import {

struct UnitOptions {
    std::string unitName;        // the Pascal unit's name
    std::string library;         // as in external 'LIBRARY' (z for libz.so)
    std::string mode = "delphi"; // delphi or objfpc
    std::string header;          // named in the unit's banner
};

std::string WritePascalUnit(const TranslationUnit& unit, const Preprocessor& preprocessor,
                            const Parser& parser, const UnitOptions& options);

// Whether the word is reserved in Free Pascal's delphi and objfpc modes.
bool IsPascalKeyword(const std::string& word);

} // namespace oriel::c_import
