// Writes the declarations of a C header as a Free Pascal unit that imports the library.
#pragma once

#include "c_import/c_parser.h"

#include <string>
#include <vector>

namespace oriel::c_import {

struct UnitOptions {
    std::string unitName;        // the Pascal unit's name
    std::string library;         // as in external 'LIBRARY' (z for libz.so)
    std::string mode = "delphi"; // delphi or objfpc
    std::string header;          // named in the unit's banner
};

// A record of the unit as its layout can be checked against C's: the C type it stands for and
// each field's path in both languages (the fields of inline records too; bit-fields, which C
// cannot take the offset of, and flexible array members, which Pascal has not, left out).
struct RecordFields {
    std::string pascalName;
    std::string cType; // "struct tag", "union tag" or a typedef's name
    struct Path {
        std::string pascal; // "inner.x"
        std::string c;      // "inner.x", or "x" where the member is anonymous in C
    };
    std::vector<Path> fields;
};

struct PascalUnit {
    std::string text;
    std::vector<RecordFields> records; // those C can name, in the unit's order
};

PascalUnit WritePascalUnit(const TranslationUnit& unit, const Preprocessor& preprocessor,
                           const Parser& parser, const UnitOptions& options);

// Whether the word is reserved in Free Pascal's delphi and objfpc modes.
bool IsPascalKeyword(const std::string& word);

} // namespace oriel::c_import
