// The 16-bit resource entry header in front of the form stream of a form file: 0xFF and the
// type 10 (raw data), the name (0xFF and a 16-bit ordinal, or a zero-terminated string), the
// memory flags, and the length of the form stream, which reaches exactly to the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace oriel {

// The first byte of a resource type or name given as a number.
inline constexpr unsigned char ResourceOrdinalMarker = 0xFF;
inline constexpr std::uint16_t RawDataResource = 10;

struct FormStreamStart {
    std::size_t offset = 0; // where the form stream begins
    std::string problem;    // empty when the header is sound
    std::size_t faultAt = 0;

    bool Found() const { return problem.empty(); }
};

// Where the form stream of a form file begins: at 0 when the bytes start with "TPF0" (a bare
// stream), else right after the resource header. A faulty header gives the offset and the text
// of its first fault.
FormStreamStart FindFormStream(std::string_view bytes);

} // namespace oriel
