/*
 * Converts exactly sixteen strings in order; missing, short or surplus data is an error.
 */
#include "resource_converter/res_type_conversions.h"

namespace oriel {

namespace {

constexpr int StringsPerTable = 16;

} // namespace

void ConvertStringTable16(EntryData16& in, Data32& out) {
    for (int i = 0; i < StringsPerTable; ++i) {
        if (in.AtEnd())
            throw in.Malformed("string " + std::to_string(i + 1) + " of 16 missing");
        const std::uint8_t length = in.Byte();
        if (in.Size() - in.Offset() < length)
            throw in.Malformed("data shorter than the count " + std::to_string(length));
        const std::u16string text = in.Text(in.Bytes(length));
        // Counted after decoding, since units can differ from bytes: a double-byte character is
        // two bytes but may be one unit. An empty string is just a count of 0.
        out.Word(static_cast<std::uint16_t>(text.size()));
        out.Units(text);
    }
    if (!in.AtEnd())
        throw in.Malformed("data after the 16th string");
}

} // namespace oriel
