/*
 * Finds where the form stream begins, either at the first byte or behind a resource header. The
 * header is walked field by field with one running offset: marker, type, name, flags and length.
 * Each field is checked to fit before it is read, and a fault carries the offset where it was
 * noticed along with its text.
 */
#include "platform/form_resource_header.h"

#include <utility>

namespace oriel {

namespace {

constexpr std::string_view FormSignature = "TPF0";
constexpr std::size_t TypeSize = 2;
constexpr std::size_t OrdinalNameSize = 3; // the marker and the 16-bit ordinal
constexpr std::size_t MemoryFlagsSize = 2;
constexpr std::size_t LengthSize = 4;

std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    // Goes from the last byte to the first, as the lowest comes first in the file: 34 12 gives
    // 0x12, then 0x1234.
    for (std::size_t i = width; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

FormStreamStart Fault(std::size_t at, std::string problem) {
    return {0, std::move(problem), at};
}

} // namespace

FormStreamStart FindFormStream(std::string_view bytes) {
    if (bytes.starts_with(FormSignature))
        return {};
    // The offset never passes the end, so the subtraction cannot wrap.
    const auto fits = [&](std::size_t at, std::size_t width) { return bytes.size() - at >= width; };
    const std::string endsInHeader = "the file ends inside the resource header";
    if (bytes.empty())
        return Fault(0, endsInHeader);
    if (static_cast<unsigned char>(bytes[0]) != ResourceOrdinalMarker)
        return Fault(0, "not a form file: it starts neither with a resource header nor with \"" +
                            std::string(FormSignature) + "\"");
    std::size_t at = 1;
    if (!fits(at, TypeSize))
        return Fault(at, endsInHeader);
    if (const std::uint32_t type = Little(bytes, at, TypeSize); type != RawDataResource)
        return Fault(at, "the resource type is " + std::to_string(type) + ", not " +
                             std::to_string(RawDataResource) + " (raw data)");
    at += TypeSize;

    const std::string endsInName = "the file ends inside the resource name";
    if (at == bytes.size())
        return Fault(at, endsInName);
    // A name is either the marker with a 16-bit ordinal or text ended by a zero byte.
    if (static_cast<unsigned char>(bytes[at]) == ResourceOrdinalMarker) {
        // The marker itself is present, so the fault points behind it, at the incomplete ordinal.
        if (!fits(at, OrdinalNameSize))
            return Fault(at + 1, endsInName);
        at += OrdinalNameSize;
    } else {
        const std::size_t zero = bytes.find('\0', at);
        if (zero == std::string_view::npos)
            return Fault(bytes.size(), endsInName);
        at = zero + 1;
    }

    if (!fits(at, MemoryFlagsSize))
        return Fault(at, endsInHeader);
    at += MemoryFlagsSize;
    if (!fits(at, LengthSize))
        return Fault(at, endsInHeader);
    // Kept so that a wrong length is reported at its own field and not at the stream.
    const std::size_t lengthAt = at;
    const std::uint32_t length = Little(bytes, at, LengthSize);
    at += LengthSize;
    const std::size_t rest = bytes.size() - at;
    if (length > rest)
        return Fault(lengthAt, "the header gives a stream of " + std::to_string(length) +
                                   " bytes, but only " + std::to_string(rest) + " follow");
    // The stream must fill the rest exactly. With 100 bytes left and a length of 90, the fault
    // lies 90 bytes into the rest and reports 10 extra.
    if (length < rest)
        return Fault(at + length, std::to_string(rest - length) + " bytes follow the form stream");
    return {at, {}, 0};
}

} // namespace oriel
