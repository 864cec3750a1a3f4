/*
 * Remembers the Pascal text of C types: a lookup goes by the raw text, and a miss cleans a copy,
 * has WritePascalType write it and stores the outcome under the raw text.
 */
#include "header_converter/translated_types.h"

#include "header_converter/pascal_type_writer.h"
#include "header_converter/text_streams.h"
#include "header_converter/type_text.h"

namespace oriel {

std::string_view TranslatedTypes::Parameter(const ShortString& type) {
    if (const auto found = parameters_.find(type.View()); found != parameters_.end())
        return found->second;

    // Upper case, cleaned, without modifier words, then looked up.
    ShortString text = type;
    // Must come first: StripModifierWords matches capitals, so "far" would stay in the text.
    UpperCaseText(text);
    NormalizeText(text);
    StripModifierWords(text);
    StringTextSink written;
    WritePascalType(text, false, written);

    // This may empty the whole map, so it runs before the insertion, and a view returned earlier
    // holds only until a later miss.
    MakeRoom(parameters_);
    return parameters_.try_emplace(type.Str(), written.Text()).first->second;
}

const TranslatedTypes::Result& TranslatedTypes::FunctionResult(const ShortString& returnText) {
    if (const auto found = results_.find(returnText.View()); found != results_.end())
        return found->second;

    // Without modifier words; a void result is not written, any other drops its last word.
    Result result;
    ShortString text = returnText;
    result.removedCallingConvention = StripModifierWords(text);
    if (!Pos("VOID", text)) {
        StringTextSink written;
        written.Write(": ");
        WritePascalType(text, true, written);
        result.text = written.Text();
    }

    MakeRoom(results_);
    return results_.try_emplace(returnText.Str(), std::move(result)).first->second;
}

} // namespace oriel
