/*
 * Runs the conversion in one pass, text to tokens to declarations to Pascal text; the preprocessor
 * and parser outlive their own steps because the writer queries both.
 */
#include "c_import/convert_c_header.h"

#include "c_import/c_parser.h"

namespace oriel::c_import {

PascalUnit ConvertCHeader(const std::string& header, const PreprocessorOptions& preprocessing,
                          const UnitOptions& options) {
    Preprocessor preprocessor(preprocessing);
    const std::vector<Token> tokens = preprocessor.Run(header);
    Parser parser(tokens, preprocessor);
    const TranslationUnit unit = parser.Parse();
    return WritePascalUnit(unit, preprocessor, parser, options);
}

} // namespace oriel::c_import
