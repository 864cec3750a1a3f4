// The data of one 32-bit entry while it is built: little-endian fields, UTF-16 texts and
// alignment counted from the data's first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace oriel {

class Data32 {
public:
    void Clear() { bytes_.clear(); }
    std::size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

    void Word(std::uint16_t value) {
        bytes_ += static_cast<char>(value & 0xFF);
        bytes_ += static_cast<char>(value >> 8);
    }
    void Long(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    void Raw(std::span<const unsigned char> bytes) {
        bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // The code units without a terminating zero.
    void Units(const std::u16string& text) {
        for (const char16_t unit : text)
            Word(static_cast<std::uint16_t>(unit));
    }
    // The code units and a terminating zero.
    void Text(const std::u16string& text) {
        Units(text);
        Word(0);
    }
    void AlignToFour() {
        while (bytes_.size() % 4 != 0)
            bytes_ += '\0';
    }
    // Writes value over the word at offset.
    void PatchWord(std::size_t offset, std::uint16_t value) {
        bytes_[offset] = static_cast<char>(value & 0xFF);
        bytes_[offset + 1] = static_cast<char>(value >> 8);
    }

private:
    std::string bytes_;
};

} // namespace oriel
