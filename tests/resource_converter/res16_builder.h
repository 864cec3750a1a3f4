// Builds 16-bit resource files byte by byte for the converter's tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace oriel::test {

inline void PutWord(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

inline void PutLong(std::string& out, std::uint32_t value) {
    PutWord(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutWord(out, static_cast<std::uint16_t>(value >> 16));
}

// An entry with an ordinal type and an ordinal name.
inline std::string Res16Entry(std::uint16_t type, std::uint16_t id, std::uint16_t flags,
                              std::string_view data) {
    std::string out = "\xFF";
    PutWord(out, type);
    out += '\xFF';
    PutWord(out, id);
    PutWord(out, flags);
    PutLong(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    return out;
}

// An entry with an ordinal type and a string name.
inline std::string Res16NamedEntry(std::uint16_t type, std::string_view name, std::uint16_t flags,
                                   std::string_view data) {
    std::string out = "\xFF";
    PutWord(out, type);
    out += name;
    out += '\0';
    PutWord(out, flags);
    PutLong(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    return out;
}

inline std::string Bitmap16(std::uint16_t id, std::uint16_t flags, std::string_view data) {
    return Res16Entry(2, id, flags, data);
}

inline std::string NamedBitmap16(std::string_view name, std::uint16_t flags,
                                 std::string_view data) {
    return Res16NamedEntry(2, name, flags, data);
}

// The 32-byte empty entry that begins every 32-bit resource file.
inline std::string EmptyEntry32() {
    return std::string("\x00\x00\x00\x00\x20\x00\x00\x00\xFF\xFF\x00\x00\xFF\xFF\x00\x00", 16) +
           std::string(16, '\0');
}

// Bytes written in hex ("FF FF 2C 01"); spaces are ignored.
inline std::string Hex(std::string_view text) {
    std::string out;
    int high = -1;
    for (const char c : text) {
        int nibble;
        if (c >= '0' && c <= '9')
            nibble = c - '0';
        else if (c >= 'A' && c <= 'F')
            nibble = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            nibble = c - 'a' + 10;
        else
            continue;
        if (high < 0) {
            high = nibble;
        } else {
            out += static_cast<char>(high * 16 + nibble);
            high = -1;
        }
    }
    return out;
}

} // namespace oriel::test
