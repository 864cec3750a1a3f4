#include "resource_converter/res_headers.h"

namespace oriel {

namespace {

// Little-endian fields appended to a header buffer.
class HeaderWriter {
public:
    explicit HeaderWriter(std::array<unsigned char, MaxHeader32Size>& out) : out_(out) {}

    void Word(std::uint16_t value) {
        out_[size_++] = static_cast<unsigned char>(value & 0xFF);
        out_[size_++] = static_cast<unsigned char>(value >> 8);
    }
    void Long(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    void AlignToFour() {
        while (size_ % 4 != 0)
            out_[size_++] = 0;
    }
    std::size_t Size() const { return size_; }

private:
    std::array<unsigned char, MaxHeader32Size>& out_;
    std::size_t size_ = 0;
};

constexpr std::uint32_t FixedFieldsBefore = 12; // data size, header size, type
constexpr std::uint32_t FixedFieldsAfter = 16;  // data version, flags, language, version, ...

} // namespace

std::span<const unsigned char, 32> EmptyEntry32() {
    static constexpr unsigned char entry[32] = {0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00,
                                                0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    return std::span<const unsigned char, 32>(entry);
}

std::uint32_t Header32Size(int nameLength) {
    const std::uint32_t nameBytes = nameLength == 0 ? 4 : 2 * nameLength + 2;
    const std::uint32_t beforeAlignment = FixedFieldsBefore + nameBytes;
    const std::uint32_t alignment = (4 - beforeAlignment % 4) % 4;
    return beforeAlignment + alignment + FixedFieldsAfter;
}

TResHeader32 BitmapHeader32(const TResHeader16& source, const ShortString& name) {
    TResHeader32 header;
    header.dataSize = source.dataSize;
    header.headerSize = Header32Size(name.Length());
    header.type[0] = 0xFFFF;
    header.type[1] = BitmapType;
    header.ordinal = source.ordinal;
    header.name = name;
    header.memoryFlags = source.memoryFlags;
    return header;
}

std::size_t EncodeHeader32(const TResHeader32& header,
                           std::array<unsigned char, MaxHeader32Size>& out) {
    HeaderWriter writer(out);
    writer.Long(header.dataSize);
    writer.Long(header.headerSize);
    writer.Word(header.type[0]);
    writer.Word(header.type[1]);
    if (header.name.Empty()) {
        writer.Word(0xFFFF);
        writer.Word(header.ordinal);
    } else {
        for (int i = 1; i <= header.name.Length(); ++i)
            writer.Word(static_cast<unsigned char>(header.name[i]));
        writer.Word(0);
    }
    writer.AlignToFour();
    writer.Long(header.dataVersion);
    writer.Word(header.memoryFlags);
    writer.Word(header.language);
    writer.Long(header.version);
    writer.Long(header.characteristics);
    return writer.Size();
}

} // namespace oriel
