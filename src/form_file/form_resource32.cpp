#include "form_file/form_resource32.h"

#include "form_file/form_errors.h"
#include "form_file/form_file_writer.h"
#include "platform/exceptions.h"
#include "resource_converter/res_headers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace oriel {

namespace {

constexpr std::uint16_t OrdinalMarker = 0xFFFF;
constexpr std::uint16_t RcDataType = 10;
constexpr std::uint16_t FormMemoryFlags = 0x1030;
constexpr std::size_t EmptyEntrySize = 32;
constexpr std::size_t SignatureSize = 16; // the empty entry up to its data version
constexpr std::size_t Alignment = 4;

std::size_t PaddingAfter(std::size_t size) {
    return (Alignment - size % Alignment) % Alignment;
}

// Little-endian fields read one after the other, each fault at its offset.
class EntryReader {
public:
    explicit EntryReader(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    std::size_t At() const { return at_; }
    std::uint32_t Field(std::size_t width) {
        if (at_ > bytes_.size() || bytes_.size() - at_ < width)
            Fail(bytes_.size(), "the file ends inside the resource header");
        std::uint32_t value = 0;
        for (std::size_t i = width; i-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + i]);
        at_ += width;
        return value;
    }
    // A type or name: an ordinal (returned), or a zero-terminated string of 16-bit units.
    std::optional<std::uint16_t> NameField() {
        const auto first = static_cast<std::uint16_t>(Field(2));
        if (first == OrdinalMarker)
            return static_cast<std::uint16_t>(Field(2));
        for (std::uint32_t unit = first; unit != 0;)
            unit = Field(2);
        return std::nullopt;
    }
    void Align() { at_ += PaddingAfter(at_); }

    [[noreturn]] static void Fail(std::size_t at, const std::string& problem) {
        throw EFormFileError(static_cast<std::int64_t>(at), problem);
    }

private:
    std::string_view bytes_;
    std::size_t at_;
};

} // namespace

bool StartsAsResourceFile32(std::string_view bytes) {
    const auto entry = EmptyEntry32();
    return bytes.size() >= SignatureSize &&
           std::equal(entry.begin(), entry.begin() + SignatureSize, bytes.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

FormResource32Stream FindFormResource32(std::string_view bytes) {
    const auto entry = EmptyEntry32();
    for (std::size_t i = 0; i < EmptyEntrySize; ++i) {
        if (i == bytes.size())
            EntryReader::Fail(i, "the file ends inside the empty entry of the resource file");
        if (static_cast<unsigned char>(bytes[i]) != entry[i])
            EntryReader::Fail(i, "the resource file does not start with the empty entry");
    }
    const std::size_t start = EmptyEntrySize;
    if (bytes.size() == start)
        EntryReader::Fail(start, "the resource file holds no resource");
    EntryReader reader(bytes, start);
    const std::uint32_t dataSize = reader.Field(4);
    const std::size_t headerSizeAt = reader.At();
    const std::uint32_t headerSize = reader.Field(4);
    const std::size_t typeAt = reader.At();
    const std::optional<std::uint16_t> type = reader.NameField();
    if (type != RcDataType)
        EntryReader::Fail(typeAt, "the resource type is " +
                                      (type ? std::to_string(*type) : std::string("a name")) +
                                      ", not " + std::to_string(RcDataType) + " (RCDATA)");
    reader.NameField();
    reader.Align();
    reader.Field(4); // data version
    reader.Field(2); // memory flags
    reader.Field(2); // language
    reader.Field(4); // version
    reader.Field(4); // characteristics
    const std::size_t dataAt = reader.At();
    if (headerSize != dataAt - start)
        EntryReader::Fail(headerSizeAt, "the header size is " + std::to_string(headerSize) +
                                            ", but the header takes " +
                                            std::to_string(dataAt - start) + " bytes");
    const std::size_t rest = bytes.size() - dataAt;
    if (dataSize > rest)
        EntryReader::Fail(start, "the header gives a stream of " + std::to_string(dataSize) +
                                     " bytes, but only " + std::to_string(rest) + " follow");
    const std::size_t end = dataAt + dataSize;
    const std::size_t padding = PaddingAfter(end);
    const std::string_view after = bytes.substr(end);
    const bool padded = after.size() == padding && after.find_first_not_of('\0') == after.npos;
    if (!after.empty() && !padded)
        EntryReader::Fail(end, after.size() > padding
                                   ? "more follows the form's resource: a form file holds one"
                                   : "the padding after the form's resource is not zero");
    return {dataAt, dataSize};
}

void FormResource32Writer::BeginRecord(const ShortString& className, const ShortString& name,
                                       const FormRecordFlags& flags) {
    if (depth_++ == 0) {
        const auto empty = EmptyEntry32();
        output_.Append(std::string_view(reinterpret_cast<const char*>(empty.data()), empty.size()));
        TResHeader32 header;
        header.name = FormResourceName(className);
        header.headerSize = Header32Size(header.name.Length());
        header.type[0] = OrdinalMarker;
        header.type[1] = RcDataType;
        header.memoryFlags = FormMemoryFlags;
        std::array<unsigned char, MaxHeader32Size> encoded{};
        const std::size_t size = EncodeHeader32(header, encoded);
        entryStart_ = output_.Size();
        output_.Append(std::string_view(reinterpret_cast<const char*>(encoded.data()), size));
        streamStart_ = output_.Size();
        stream_ = std::make_unique<FormStreamWriter>(output_, FormGeneration::Later);
    }
    stream_->BeginRecord(className, name, flags);
}

void FormResource32Writer::EndRecord() {
    stream_->EndRecord();
    if (--depth_ != 0)
        return;
    const std::uint64_t length = output_.Size() - streamStart_;
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw EInOutError("A form stream of " + std::to_string(length) +
                          " bytes does not fit in a resource file");
    std::string field;
    for (int i = 0; i < 4; ++i)
        field += static_cast<char>(length >> (8 * i));
    output_.Overwrite(entryStart_, field);
    output_.Append(std::string(PaddingAfter(static_cast<std::size_t>(length)), '\0'));
}

} // namespace oriel
