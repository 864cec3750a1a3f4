/*
 * Turns a 16-bit accelerator table into its 32-bit form, widening each entry's flags byte to a
 * word and padding the entry from 5 bytes to 8.
 */
#include "resource_converter/res_type_conversions.h"

namespace oriel {

namespace {

constexpr std::size_t Entry16Size = 5;
constexpr std::uint8_t LastEntry = 0x80;

} // namespace

void ConvertAccelerators16(EntryData16& in, Data32& out) {
    if (in.Size() == 0 || in.Size() % Entry16Size != 0)
        throw in.MalformedAt("size is not a whole number of 5-byte entries", 0);
    while (!in.AtEnd()) {
        const std::uint8_t flags = in.Byte();
        // The flags byte is already read, so 4 bytes remain in the last entry: of 10 bytes, offset
        // 6 leaves 4.
        const bool last = in.Size() - in.Offset() == Entry16Size - 1;
        if (((flags & LastEntry) != 0) != last)
            throw in.MalformedAt(last ? "last entry without the last-entry flag"
                                      : "last-entry flag before the last entry",
                                 in.Offset() - 1);
        out.Word(flags);
        out.Word(in.Word()); // the key
        out.Word(in.Word()); // the command
        out.Word(0);
    }
}

} // namespace oriel
