/*
 * Reads a 16-bit resource file forward, with position_ as the single cursor. Word, Long and Name
 * are built on Byte, while Pass moves whole runs to a sink. Read errors and early ends come out as
 * EResConv.
 */
#include "resource_converter/res_source.h"

namespace oriel {

std::string AtPosition(const char* text, std::int64_t position) {
    return text + std::to_string(position);
}

ResSource::ResSource(const ShortString& name, BinaryFile& file, std::int64_t size)
    : name_(name), reader_(file), size_(size) {
    reader_.Reset();
}

int ResSource::SourceByte(std::int64_t p) {
    try {
        return reader_.Byte(p);
    } catch (const EInOutError&) {
        throw EResConv("Error reading file " + name_.Str());
    }
}

int ResSource::Peek() {
    return SourceByte(position_);
}

int ResSource::Byte() {
    const int c = SourceByte(position_);
    if (c < 0)
        throw Truncated(position_);
    ++position_;
    return c;
}

std::uint16_t ResSource::Word() {
    // Read in its own statement because C++ does not fix the order in which operands are
    // evaluated. The bytes 0x34 0x12 give 0x1234.
    const int low = Byte();
    return static_cast<std::uint16_t>(low + 256 * Byte());
}

std::uint32_t ResSource::Long() {
    const std::uint32_t low = Word();
    // The unsigned factor keeps a high word of 0x8000 or more from overflowing int.
    return low + 65536u * Word();
}

void ResSource::CheckPresent(std::uint32_t count) const {
    // Added in 64 bits, so a count near 4 GB cannot wrap round and pass.
    if (position_ + static_cast<std::int64_t>(count) > size_)
        throw Truncated(size_);
}

void ResSource::Pass(std::uint32_t count,
                     const std::function<void(std::span<const unsigned char>)>& sink) {
    std::int64_t left = count;
    while (left > 0) {
        std::span<const unsigned char> bytes;
        try {
            bytes = reader_.Bytes(position_, left);
        } catch (const EInOutError&) {
            throw EResConv("Error reading file " + name_.Str());
        }
        if (bytes.empty())
            throw Truncated(position_);
        // The piece points into the reader's block, which a later read overwrites, so sink must
        // use it before returning. From position 4000, 200 bytes arrive as 96 and 104.
        sink(bytes);
        position_ += static_cast<std::int64_t>(bytes.size());
        left -= static_cast<std::int64_t>(bytes.size());
    }
}

ResName ResSource::Name() {
    constexpr int OrdinalMarker = 0xFF;
    const std::int64_t nameStart = position_;
    ResName name;
    int c = Byte();
    if (c == OrdinalMarker) {
        name.isOrdinal = true;
        name.id = Word();
        return name;
    }
    while (c != 0) {
        // Tested before appending: 255 characters and a zero pass, a 256th character fails with
        // the position where the name began.
        if (name.text.Length() == ShortString::MaxLength)
            throw EResConv(AtPosition(
                "Error: resource name longer than 255 characters at position ", nameStart));
        name.text += static_cast<char>(c);
        c = Byte();
    }
    return name;
}

EResConv ResSource::Truncated(std::int64_t cut) const {
    return EResConv(AtPosition("Error: unexpected end of file at position ", cut));
}

} // namespace oriel
