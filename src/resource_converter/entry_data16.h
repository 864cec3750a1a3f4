// The data of one 16-bit entry, held whole while it is converted and read field by field.
// Every failure names the entry, its position in the source and the position of the fault.
#pragma once

#include "resource_converter/code_page.h"
#include "resource_converter/res_conv_error.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace oriel {

class EntryData16 {
public:
    // kind names the entry's type in messages ("menu"); entryPosition is the offset of the
    // entry's header in the source and dataPosition that of its first data byte.
    EntryData16(std::span<const unsigned char> bytes, std::string kind, std::int64_t entryPosition,
                std::int64_t dataPosition, CodePageDecoder& decoder);

    std::size_t Offset() const { return offset_; }
    std::size_t Size() const { return bytes_.size(); }
    bool AtEnd() const { return offset_ >= bytes_.size(); }

    // The next byte without moving on; -1 at the end of the data.
    int Peek() const { return AtEnd() ? -1 : bytes_[offset_]; }
    std::uint8_t Byte();
    std::uint16_t Word();
    std::uint32_t Long();
    // The next count bytes.
    std::span<const unsigned char> Bytes(std::size_t count);
    // The bytes up to the next zero byte, which is stepped over.
    std::span<const unsigned char> ZeroEnded();
    // Steps over the zero bytes up to the next multiple of four of the offset, as far as end.
    void SkipToFour(std::size_t end);

    // The bytes as UTF-16; bytes that the code page cannot decode are an error.
    std::u16string Text(std::span<const unsigned char> bytes);

    // The error for a fault found at the current offset.
    EResConv Malformed(const std::string& reason) const;
    EResConv MalformedAt(const std::string& reason, std::size_t offset) const;

private:
    void Need(std::size_t count) const;

    std::span<const unsigned char> bytes_;
    std::string kind_;
    std::int64_t entryPosition_;
    std::int64_t dataPosition_;
    CodePageDecoder& decoder_;
    std::size_t offset_ = 0;
};

} // namespace oriel
