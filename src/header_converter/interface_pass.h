// The interface pass: reads the intermediate file and writes the body of the unit's
// interface section: directives and comments as they are, constants, records with variant
// parts, enumerations, type aliases and, through the prototype translator, the routines.
#pragma once

#include "header_converter/conversion_state.h"
#include "header_converter/prototype_translator.h"
#include "header_converter/text_streams.h"
#include "header_converter/translated_types.h"
#include "platform/short_string.h"

namespace oriel {

// "Const NAME = VALUE; REST" with the ";" moved to the end of the value (before a trailing
// brace comment); only when the text holds a ";".
void ApplyConstantRule(ShortString& text);

class InterfacePass {
public:
    InterfacePass(LineSource& intermediate, TextSink& unit, ConversionState& state,
                  PrototypeTranslator& prototypes)
        : intermediate_(intermediate), unit_(unit), state_(state), prototypes_(prototypes) {}

    // Translates the intermediate file up to its end or its first failed read.
    void Run();

private:
    void TranslateLine(ShortString line);
    void TranslateTypeAlias(const ShortString& line);
    // Structures and unions, with their field lines (interface_pass_records.cpp).
    void TranslateRecord(ShortString line);
    void WriteField(const ShortString& line, const ShortString& name, bool isUnion, int number);
    // Enumerations (interface_pass_enumerations.cpp).
    void TranslateEnumeration(ShortString line);
    // The next line as read, cleaned when asked; empty when none could be read.
    ShortString NextLine(bool clean);
    // Cleans, upper-cases and strips a C type text, then writes its Pascal type.
    void WriteCleanedPascalType(const ShortString& type);

    static bool BeginsWith(const ShortString& text, char c);
    // A constant line of the intermediate file begins with "{}".
    static bool IsConstantLine(const ShortString& line);

    LineSource& intermediate_;
    TextSink& unit_;
    ConversionState& state_;
    PrototypeTranslator& prototypes_;
    TranslatedTypes types_;
};

} // namespace oriel
