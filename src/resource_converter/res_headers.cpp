/*
 * Builds 32-bit entry headers and lays them out as bytes. Header32Size works out the length from
 * the name lengths alone, while EncodeHeader32 writes the fields in file order. The two must agree
 * on name fields and padding, because the computed size is itself stored in the header.
 */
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
    // An empty name as 0xFFFF and the ordinal, any other as zero-extended characters.
    void NameField(const ShortString& name, std::uint16_t ordinal) {
        if (name.Empty()) {
            Word(0xFFFF);
            Word(ordinal);
            return;
        }
        // ShortString counts its characters from 1. The cast keeps bytes above 0x7F from being
        // sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
        for (int i = 1; i <= name.Length(); ++i)
            Word(static_cast<unsigned char>(name[i]));
        Word(0);
    }
    void AlignToFour() {
        while (size_ % 4 != 0)
            out_[size_++] = 0;
    }
    std::size_t Size() const { return size_; }

private:
    // Writes are not checked against its end: two names of 255 characters need 8 + 512 + 512 + 16
    // = 1048 bytes, which fit.
    std::array<unsigned char, MaxHeader32Size>& out_;
    std::size_t size_ = 0;
};

constexpr std::uint32_t FixedFieldsBefore = 8; // data size, header size
constexpr std::uint32_t FixedFieldsAfter = 16; // data version, flags, language, version, ...

// The bytes of a type or name field: an ordinal, or a string and its terminating zero.
std::uint32_t NameFieldSize(int length) {
    return length == 0 ? 4 : 2 * length + 2;
}

} // namespace

std::span<const unsigned char, 32> EmptyEntry32() {
    // The language sets the elements not listed to zero, and static storage keeps the returned
    // span valid.
    static constexpr unsigned char entry[32] = {0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00,
                                                0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    return std::span<const unsigned char, 32>(entry);
}

std::uint32_t Header32Size(int nameLength, int typeNameLength) {
    const std::uint32_t beforeAlignment =
        FixedFieldsBefore + NameFieldSize(typeNameLength) + NameFieldSize(nameLength);
    // An ordinal type and a name of 4 characters give 8 + 4 + 10 = 22, so 2 bytes of padding and a
    // header of 40. The outer remainder turns a padding of 4 into 0.
    const std::uint32_t alignment = (4 - beforeAlignment % 4) % 4;
    return beforeAlignment + alignment + FixedFieldsAfter;
}

TResHeader32 BitmapHeader32(const TResHeader16& source, const ShortString& name) {
    TResHeader32 header;
    header.dataSize = source.dataSize;
    // The type is an ordinal, so only the name's length counts; an empty name gives 32. Fields not
    // set here stay zero.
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
    // Written as stored, not recomputed, so the caller must have set it for these same names.
    writer.Long(header.headerSize);
    writer.NameField(header.typeName, header.type[1]);
    writer.NameField(header.name, header.ordinal);
    writer.AlignToFour();
    writer.Long(header.dataVersion);
    writer.Word(header.memoryFlags);
    writer.Word(header.language);
    writer.Long(header.version);
    writer.Long(header.characteristics);
    return writer.Size();
}

} // namespace oriel
