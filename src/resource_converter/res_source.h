// A 16-bit resource file read forward through the block reader, with the position of the next
// byte. Every failure is an EResConv with the position where it happened.
#pragma once

#include "platform/dos_file.h"
#include "platform/short_string.h"
#include "resource_converter/res_block_reader.h"
#include "resource_converter/res_conv_error.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace oriel {

// A type or entry name: 0xFF and a 16-bit ordinal, or a zero-terminated string of up to 255
// characters (id 0). An empty string stands for the ordinal 0.
struct ResName {
    bool isOrdinal = false;
    std::uint16_t id = 0;
    ShortString text;
};

// The message text followed by the position in decimal.
std::string AtPosition(const char* text, std::int64_t position);

class ResSource {
public:
    ResSource(const ShortString& name, BinaryFile& file, std::int64_t size);

    std::int64_t Position() const { return position_; }
    std::int64_t Size() const { return size_; }
    bool AtEnd() const { return position_ >= size_; }

    // The byte at the position without moving on; -1 past the end of the file.
    int Peek();
    // The next byte of an entry; an entry cut short by the end of the file is an error.
    int Byte();
    std::uint16_t Word();
    std::uint32_t Long();

    // Fails unless count bytes follow the position.
    void CheckPresent(std::uint32_t count) const;
    // Hands the next count bytes to sink piece by piece, as the read block holds them.
    void Pass(std::uint32_t count, const std::function<void(std::span<const unsigned char>)>& sink);

    // The name field at the position.
    ResName Name();

    EResConv Truncated(std::int64_t cut) const;

private:
    int SourceByte(std::int64_t p);

    const ShortString& name_;
    ResBlockReader reader_;
    const std::int64_t size_;
    std::int64_t position_ = 0;
};

} // namespace oriel
