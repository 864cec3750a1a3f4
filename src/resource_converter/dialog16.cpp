#include "resource_converter/res_type_conversions.h"

namespace oriel {

namespace {

constexpr std::uint32_t DS_SETFONT = 0x0040;
constexpr std::uint8_t OrdinalMarker = 0xFF;
constexpr std::uint8_t FirstPredefinedClass = 0x80; // button
constexpr std::uint8_t LastPredefinedClass = 0x85;  // combo box

// A menu name or item text: none (a zero byte), 0xFF and an ordinal, or a string.
void NameOrOrdinal(EntryData16& in, Data32& out) {
    if (in.Peek() == OrdinalMarker) {
        in.Byte();
        out.Word(0xFFFF);
        out.Word(in.Word());
        return;
    }
    out.Text(in.Text(in.ZeroEnded()));
}

// A control's class: a predefined class byte becomes its atom, any other is a class name.
void ItemClass(EntryData16& in, Data32& out) {
    const int first = in.Peek();
    if (first >= FirstPredefinedClass) {
        if (first > LastPredefinedClass)
            throw in.Malformed("unknown predefined class " + std::to_string(first));
        in.Byte();
        out.Word(0xFFFF);
        out.Word(first);
        return;
    }
    out.Text(in.Text(in.ZeroEnded()));
}

void Item(EntryData16& in, Data32& out) {
    const std::uint16_t x = in.Word(), y = in.Word(), cx = in.Word(), cy = in.Word();
    const std::uint16_t id = in.Word();
    const std::uint32_t style = in.Long();
    out.AlignToFour();
    out.Long(style);
    out.Long(0); // extended style
    out.Word(x);
    out.Word(y);
    out.Word(cx);
    out.Word(cy);
    out.Word(id);
    ItemClass(in, out);
    NameOrOrdinal(in, out);
    const std::uint8_t extra = in.Byte();
    out.Word(extra);
    out.Raw(in.Bytes(extra));
}

} // namespace

void ConvertDialog16(EntryData16& in, Data32& out) {
    const std::uint32_t style = in.Long();
    const std::uint8_t items = in.Byte();
    out.Long(style);
    out.Long(0); // extended style
    out.Word(items);
    for (int i = 0; i < 4; ++i)
        out.Word(in.Word());           // x, y, cx, cy
    NameOrOrdinal(in, out);            // menu
    out.Text(in.Text(in.ZeroEnded())); // class
    out.Text(in.Text(in.ZeroEnded())); // caption
    if (style & DS_SETFONT) {
        out.Word(in.Word()); // point size
        out.Text(in.Text(in.ZeroEnded()));
    }
    for (int i = 0; i < items; ++i) {
        if (in.AtEnd())
            throw in.Malformed("data ends after " + std::to_string(i) + " of " +
                               std::to_string(items) + " items");
        Item(in, out);
    }
    if (!in.AtEnd())
        throw in.Malformed("data after the last item");
}

} // namespace oriel
