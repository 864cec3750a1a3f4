// The header pass: reads the C header line by line and writes the intermediate file, in which
// preprocessor lines have become directives, constants or brace comments, C comments have
// become brace comment lines, and the code is broken after each ";", "{" and "}".
#pragma once

#include "header_converter/conversion_state.h"
#include "header_converter/text_streams.h"
#include "platform/short_string.h"

namespace oriel {

// Every tab becomes a blank.
void TabsToBlanks(ShortString& text);
// " PTR " and " STR " become " * "; "(*" and "*)" get a blank between their characters.
void SplitPointerWords(ShortString& text);

class HeaderPass {
public:
    HeaderPass(TextSink& intermediate, ConversionState& state)
        : intermediate_(intermediate), state_(state) {}

    // Translates the header up to its end or the first failed read.
    void Run(LineSource& header);
    // Translates one header line as read.
    void TranslateLine(ShortString line);

private:
    void TranslatePreprocessorLine(const ShortString& line, int hash);
    void TranslateIf(const ShortString& line, int hash);
    void TranslateElse(const ShortString& line, int hash);
    void TranslateDefine(const ShortString& line, int hash);
    void TranslateCodeLine(ShortString line);
    // Code characters: the intermediate line ends after each ";", "{" and "}".
    void AppendCode(const ShortString& code);
    // Appends the pieces to the current intermediate line and ends it.
    void EmitLine(std::string_view a, std::string_view b = {}, std::string_view c = {});

    TextSink& intermediate_;
    ConversionState& state_;
};

} // namespace oriel
