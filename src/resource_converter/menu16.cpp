#include "resource_converter/res_type_conversions.h"

#include <vector>

namespace oriel {

namespace {

constexpr std::uint16_t MF_POPUP = 0x0010;
constexpr std::uint16_t MF_END = 0x0080;

} // namespace

void ConvertMenu16(EntryData16& in, Data32& out) {
    const std::uint16_t version = in.Word();
    const std::uint16_t headerSize = in.Word();
    if (version != 0 || headerSize != 0)
        throw in.MalformedAt("menu header is not version 0", 0);
    out.Word(version);
    out.Word(headerSize);
    // For each open popup: whether its item was the last of its own level, so that the level
    // ends together with the popup's.
    std::vector<bool> openPopups;
    for (;;) {
        if (in.AtEnd())
            throw in.Malformed("no last item");
        const std::uint16_t flags = in.Word();
        out.Word(flags);
        if (!(flags & MF_POPUP))
            out.Word(in.Word());
        out.Text(in.Text(in.ZeroEnded()));
        if (flags & MF_POPUP) {
            openPopups.push_back((flags & MF_END) != 0);
            continue;
        }
        if (!(flags & MF_END))
            continue;
        bool levelEnds = true;
        while (levelEnds && !openPopups.empty()) {
            levelEnds = openPopups.back();
            openPopups.pop_back();
        }
        if (levelEnds)
            break;
    }
    if (!in.AtEnd())
        throw in.Malformed("data after the last item");
}

} // namespace oriel
