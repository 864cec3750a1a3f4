// The entry headers of 16-bit and 32-bit resource files.
#pragma once

#include "platform/short_string.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace oriel {

inline constexpr std::uint16_t BitmapType = 2;

// A 16-bit entry while it is read; its string name is kept apart.
struct TResHeader16 {
    std::uint8_t type[3] = {}; // the marker 0xFF, then the ordinal
    std::uint16_t ordinal = 0; // 0 when the entry has a string name
    std::uint16_t memoryFlags = 0;
    std::uint32_t dataSize = 0;
};

// A 32-bit entry header. An empty name is written as the ordinal, any other as a string of
// 16-bit code units; so is an empty or non-empty type name against type[1].
struct TResHeader32 {
    std::uint32_t dataSize = 0;
    std::uint32_t headerSize = 0;
    std::uint16_t type[2] = {};
    ShortString typeName;
    std::uint16_t ordinal = 0;
    ShortString name;
    std::uint32_t dataVersion = 0;
    std::uint16_t memoryFlags = 0;
    std::uint16_t language = 0;
    std::uint32_t version = 0;
    std::uint32_t characteristics = 0;
};

// The 32-byte empty entry that begins every 32-bit resource file.
std::span<const unsigned char, 32> EmptyEntry32();

// The longest 32-bit header: a string type and a string name of 255 characters each.
inline constexpr std::size_t MaxHeader32Size = 1052;

// Header bytes from the data-size field up to the first data byte, for a name of that length
// (0 for an ordinal name) and a type name of that length (0 for an ordinal type).
std::uint32_t Header32Size(int nameLength, int typeNameLength = 0);

// The 32-bit header of a bitmap read as source with that name.
TResHeader32 BitmapHeader32(const TResHeader16& source, const ShortString& name);

// The header as it is written; returns the number of bytes used in out.
std::size_t EncodeHeader32(const TResHeader32& header,
                           std::array<unsigned char, MaxHeader32Size>& out);

} // namespace oriel
