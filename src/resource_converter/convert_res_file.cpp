#include "resource_converter/convert_res_file.h"

#include "platform/ui_driver.h"
#include "resource_converter/res_conversion.h"
#include "resource_converter/res_headers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace oriel {

namespace {

constexpr int TypeMarker = 0xFF;

// Each bitmap written to the target as it is read.
class BitmapConversion : public ResEntryConversion {
public:
    BitmapConversion(ResSource& source, ResTargetFile& target) : source_(source), target_(target) {}

    void ConvertEntry() override {
        CheckTypeMarker();
        ReadType();
        header_ = TResHeader16{};
        header_.type[0] = TypeMarker;
        header_.type[1] = static_cast<std::uint8_t>(typeRead_ & 0xFF);
        header_.type[2] = static_cast<std::uint8_t>(typeRead_ >> 8);
        name_ = ShortString();
        ReadName();
        header_.memoryFlags = source_.Word();
        header_.dataSize = source_.Long();
        source_.CheckPresent(header_.dataSize);
        AnnounceBitmap();
        WriteHeader();
        CopyData();
        target_.AlignToFour();
    }

private:
    void CheckTypeMarker() {
        // Peek does not move the position, so the message names the offending byte itself.
        if (source_.Peek() != TypeMarker)
            throw EResConv(
                AtPosition("Error: unexpected character at position ", source_.Position()));
        source_.Byte();
    }

    // Only the low byte of the type is tested, before the high byte is stepped over.
    void ReadType() {
        // Kept from before the read, so that the error points at the type and not behind it.
        const std::int64_t typePosition = source_.Position();
        const int low = source_.Byte();
        if (low != BitmapType)
            throw EResConv(AtPosition("Error: unsupported resource type at ", typePosition));
        typeRead_ = static_cast<std::uint16_t>(low + 256 * source_.Byte());
    }

    void ReadName() {
        const ResName name = source_.Name();
        header_.ordinal = name.id;
        name_ = name.text;
    }

    void AnnounceBitmap() {
        // Size first, then the memory flags in decimal: 1200 bytes with flags 0x30 give "
        // (1200-48)".
        const std::string numbers = " (" + std::to_string(header_.dataSize) + "-" +
                                    std::to_string(header_.memoryFlags) + ")";
        // An empty name means that the entry is known by its ordinal.
        if (name_.Empty())
            ShowMessage("Bitmap ID: " + std::to_string(header_.ordinal) + numbers);
        else
            ShowMessage("Bitmap name: " + name_.Str() + numbers);
    }

    void WriteHeader() {
        std::array<unsigned char, MaxHeader32Size> bytes;
        const std::size_t size = EncodeHeader32(BitmapHeader32(header_, name_), bytes);
        target_.Write(bytes.data(), size);
    }

    // The data goes straight from the read block to the target, never held whole.
    void CopyData() {
        source_.Pass(header_.dataSize, [this](std::span<const unsigned char> bytes) {
            target_.Write(bytes.data(), bytes.size());
        });
    }

    ResSource& source_;
    ResTargetFile& target_;
    std::uint16_t typeRead_ = 0;
    TResHeader16 header_;
    ShortString name_;
};

} // namespace

void ConvertResFile(const ShortString& source, const ShortString& target, bool overwrite) {
    ConvertResEntries(source, target, overwrite, ResTargetOnError::KeepConverted,
                      [](ResSource& reader, ResTargetFile& targetFile) {
                          return std::make_unique<BitmapConversion>(reader, targetFile);
                      });
}

} // namespace oriel
