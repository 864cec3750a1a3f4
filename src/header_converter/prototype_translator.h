// A C function prototype becomes a Pascal routine heading (implicit units: in the interface,
// and again in the implementation with its external clause) or a procedural variable
// (explicit units, interface only, the name also going to the name list). With kept texts the
// interface pass writes the implementation's text of each routine as well, and the
// implementation pass takes it from there instead of translating the prototype again.
#pragma once

#include "header_converter/conversion_state.h"
#include "header_converter/text_streams.h"
#include "header_converter/translated_types.h"
#include "platform/short_string.h"

#include <string>
#include <vector>

namespace oriel {

class ExportTable;
class ImplementationTexts;

enum class UnitPass { Interface, Implementation };

struct PrototypeTarget {
    TextSink& unit;
    bool explicitUnit = false;
    ShortString dllBase;
    // The definition file's ordinals; null without one.
    const ExportTable* exports = nullptr;
    // The name list of an explicit unit; null for implicit units.
    TextSink* nameList = nullptr;
    // Receives each routine of an implicit unit that the definition file gives no ordinal
    // but lists in another letter case, as the header spells it; null when nobody asks.
    std::vector<ShortString>* boundByName = nullptr;
    // The implementation texts kept between the passes; null when each pass translates.
    ImplementationTexts* kept = nullptr;
};

class PrototypeTranslator {
public:
    static constexpr int MaxPieces = 64;

    PrototypeTranslator(PrototypeTarget target, const ConversionState& state)
        : target_(std::move(target)), state_(state) {}

    // Translates the prototype that begins on line; the parameter list may go on in the
    // following lines of the intermediate file.
    void Translate(const ShortString& line, LineSource& intermediate, UnitPass pass);

private:
    // The routine up to its end, which differs between the sections.
    void WriteRoutine(const ShortString& line, LineSource& intermediate, TextSink& out);
    void CutIntoPieces(const ShortString& line, LineSource& intermediate);
    void WriteHeading(const ShortString& piece, TextSink& out);
    // Writes the parameter and leaves piece changed.
    void WriteParameter(ShortString& piece, int x, TextSink& out);
    void WriteResult(TextSink& out);
    void WriteEnd(UnitPass pass, TextSink& out);

    PrototypeTarget target_;
    const ConversionState& state_;

    // Piece 1 holds return type and name, every later piece one parameter or comment.
    ShortString pieces_[MaxPieces + 1];
    int count_ = 0;
    ShortString name_;
    ShortString returnText_;
    int column_ = 0;
    bool useCdecl_ = true;
    // The routine at hand, translated once for both sections; an implementation text taken
    // from the kept ones.
    StringTextSink routine_;
    std::string keptText_;
    TranslatedTypes types_;
};

} // namespace oriel
