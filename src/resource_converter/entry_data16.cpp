/*
 * Reads the data of one 16-bit entry from front to back, raising an error instead of running past
 * its end, so the converters can ask for fields without checking lengths first. All reads share
 * one offset, and numbers are put together from bytes, low byte first. Returned spans point into
 * the caller's buffer, which must outlive them.
 */
#include "resource_converter/entry_data16.h"

#include <algorithm>

namespace oriel {

EntryData16::EntryData16(std::span<const unsigned char> bytes, std::string kind,
                         std::int64_t entryPosition, std::int64_t dataPosition,
                         CodePageDecoder& decoder)
    : bytes_(bytes), kind_(std::move(kind)), entryPosition_(entryPosition),
      dataPosition_(dataPosition), decoder_(decoder) {}

void EntryData16::Need(std::size_t count) const {
    // The offset never passes the size, so the subtraction cannot wrap, whereas adding a large
    // count to the offset could.
    if (bytes_.size() - offset_ < count)
        throw Malformed("data ends inside a field");
}

std::uint8_t EntryData16::Byte() {
    Need(1);
    return bytes_[offset_++];
}

std::uint16_t EntryData16::Word() {
    // Read in a statement of its own, because the order of two Byte calls within one sum is not
    // fixed.
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low + 256 * Byte());
}

std::uint32_t EntryData16::Long() {
    const std::uint32_t low = Word();
    return low + 65536u * Word();
}

std::span<const unsigned char> EntryData16::Bytes(std::size_t count) {
    Need(count);
    const auto bytes = bytes_.subspan(offset_, count);
    offset_ += count;
    return bytes;
}

std::span<const unsigned char> EntryData16::ZeroEnded() {
    const auto rest = bytes_.subspan(offset_);
    const auto zero = std::find(rest.begin(), rest.end(), 0);
    if (zero == rest.end())
        throw Malformed("text without its terminating zero");
    const auto text = rest.first(static_cast<std::size_t>(zero - rest.begin()));
    // Steps over the zero too: "ab" and its zero return 2 bytes and consume 3.
    offset_ += text.size() + 1;
    return text;
}

void EntryData16::SkipToFour(std::size_t end) {
    // Rounds up to a multiple of four, but not beyond end and never backwards: from offset 5, end
    // 20 gives 8, end 6 gives 6 and end 3 leaves 5.
    offset_ = std::min((offset_ + 3) / 4 * 4, std::max(offset_, end));
}

std::u16string EntryData16::Text(std::span<const unsigned char> bytes) {
    std::u16string text;
    if (const auto bad = decoder_.Decode(bytes, text))
        throw MalformedAt("bytes that are not text of code page " +
                              std::to_string(decoder_.CodePage()),
                          static_cast<std::size_t>(bytes.data() - bytes_.data()) + *bad);
    return text;
}

EResConv EntryData16::Malformed(const std::string& reason) const {
    return MalformedAt(reason, offset_);
}

EResConv EntryData16::MalformedAt(const std::string& reason, std::size_t offset) const {
    // Offsets become file positions: offset 7 in data that starts at 100 is reported as 107.
    return EResConv("Error: " + kind_ + " at position " + std::to_string(entryPosition_) + ": " +
                    reason + " at position " +
                    std::to_string(dataPosition_ + static_cast<std::int64_t>(offset)));
}

} // namespace oriel
