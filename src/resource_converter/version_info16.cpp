#include "resource_converter/res_type_conversions.h"

#include <string_view>

namespace oriel {

namespace {

constexpr std::uint16_t BinaryValue = 0;
constexpr std::uint16_t TextValue = 1;
constexpr std::size_t Node16HeaderSize = 4; // wLength, wValueLength
constexpr std::string_view StringFileInfo = "StringFileInfo";
constexpr int MaxDepth = 16;

// Where a node sits: the values of the strings in StringFileInfo's tables are texts, every
// other value is binary (the 16-bit tree does not say which is which).
struct NodePlace {
    int depth = 0;
    bool inStringFileInfo = false;
    bool HoldsText() const { return depth == 3 && inStringFileInfo; }
};

void Node(EntryData16& in, Data32& out, std::size_t parentEnd, NodePlace place) {
    const std::size_t start = in.Offset();
    const std::uint16_t length = in.Word();
    const std::uint16_t valueLength = in.Word();
    if (length < Node16HeaderSize || start + length > parentEnd)
        throw in.MalformedAt("block length " + std::to_string(length) +
                                 " disagrees with the lengths around it",
                             start);
    const std::size_t end = start + length;
    const std::size_t outStart = out.Size();
    out.Word(0); // length, known at the end
    out.Word(0); // value length, known once the value is written
    out.Word(place.HoldsText() ? TextValue : BinaryValue);

    const auto key = in.ZeroEnded();
    if (in.Offset() > end)
        throw in.MalformedAt("block key runs past the block's length", start);
    out.Text(in.Text(key));
    in.SkipToFour(end);
    out.AlignToFour();

    if (in.Offset() + valueLength > end)
        throw in.MalformedAt(
            "value length " + std::to_string(valueLength) + " runs past the block's length", start);
    const auto value = in.Bytes(valueLength);
    if (place.HoldsText()) {
        const std::u16string text = in.Text(value);
        out.Units(text);
        out.PatchWord(outStart + 2, static_cast<std::uint16_t>(text.size()));
    } else {
        out.Raw(value);
        out.PatchWord(outStart + 2, valueLength);
    }
    in.SkipToFour(end);

    NodePlace childPlace{
        place.depth + 1,
        place.inStringFileInfo ||
            (place.depth == 1 && std::string_view(reinterpret_cast<const char*>(key.data()),
                                                  key.size()) == StringFileInfo)};
    if (childPlace.depth > MaxDepth && in.Offset() < end)
        throw in.Malformed("blocks nested deeper than " + std::to_string(MaxDepth) + " levels");
    // Each child starts on a multiple of four, and the block's length covers the zero bytes
    // after its last child too, as the resource compiler counts it.
    while (in.Offset() < end) {
        out.AlignToFour();
        Node(in, out, end, childPlace);
        out.AlignToFour();
        in.SkipToFour(end);
    }
    const std::size_t outLength = out.Size() - outStart;
    if (outLength > 0xFFFF)
        throw in.MalformedAt("block too long for a 32-bit length once converted", start);
    out.PatchWord(outStart, static_cast<std::uint16_t>(outLength));
}

} // namespace

void ConvertVersionInfo16(EntryData16& in, Data32& out) {
    Node(in, out, in.Size(), NodePlace{});
    in.SkipToFour(in.Size());
    if (!in.AtEnd())
        throw in.Malformed("data after the VS_VERSION_INFO block");
}

} // namespace oriel
