#include "resource_converter/convert_res_file.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/ui_driver.h"
#include "resource_converter/res_block_reader.h"
#include "resource_converter/res_headers.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>

namespace oriel {

namespace {

constexpr int TypeMarker = 0xFF;
constexpr int OrdinalMarker = 0xFF;
// Both files reach the disk through buffers of this size, whatever the size of the source.
constexpr std::size_t FileBufferSize = 64 * 1024;

std::string AtPosition(const char* text, std::int64_t position) {
    return text + std::to_string(position);
}

// The target file, with the offset of its next byte; every failure names the target.
class ResTargetFile {
public:
    explicit ResTargetFile(const ShortString& name) : name_(name) {
        try {
            file_ = std::make_unique<BinaryFile>(name.View(), BinaryFile::Mode::Create);
            file_->SetBufferSize(FileBufferSize);
        } catch (const EInOutError&) {
            throw Failure();
        }
    }

    void Write(const unsigned char* bytes, std::size_t count) {
        try {
            file_->Write(bytes, count);
        } catch (const EInOutError&) {
            throw Failure();
        }
        offset_ += count;
    }

    // Zero bytes up to the next multiple of four of the offset.
    void AlignToFour() {
        static constexpr unsigned char zeros[3] = {};
        Write(zeros, (4 - offset_ % 4) % 4);
    }

    // Flushes and closes; a failure here means data was lost, so it is reported.
    void Close() {
        try {
            file_->Close();
        } catch (const EInOutError&) {
            throw Failure();
        }
    }

private:
    EResConv Failure() const { return EResConv("Error writing file " + name_.Str()); }

    ShortString name_;
    std::unique_ptr<BinaryFile> file_;
    std::uint64_t offset_ = 0;
};

std::unique_ptr<BinaryFile> OpenSource(const ShortString& source) {
    try {
        auto file = std::make_unique<BinaryFile>(source.View(), BinaryFile::Mode::Read);
        file->SetBufferSize(FileBufferSize);
        return file;
    } catch (const EInOutError&) {
        throw EResConv("Error reading file " + source.Str());
    }
}

std::int64_t SourceSize(const BinaryFile& file, const ShortString& source) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file.NativeName(), ec);
    if (ec)
        throw EResConv("Error reading file " + source.Str());
    return static_cast<std::int64_t>(size);
}

bool TargetExists(const ShortString& target) {
    const std::string native = NativePath(target.View());
    std::error_code ec;
    return !native.empty() && std::filesystem::exists(std::filesystem::symlink_status(native, ec));
}

// One run of the conversion: the source read forward entry by entry, each bitmap written to
// the target as it is read.
class ResFileConversion {
public:
    ResFileConversion(const ShortString& source, BinaryFile& sourceFile, std::int64_t sourceSize,
                      ResTargetFile& target)
        : source_(source), reader_(sourceFile), sourceSize_(sourceSize), target_(target) {
        reader_.Reset();
    }

    void Run() {
        target_.Write(EmptyEntry32().data(), EmptyEntry32().size());
        position_ = 0;
        do
            ConvertEntry();
        while (position_ < sourceSize_);
    }

private:
    void ConvertEntry() {
        CheckTypeMarker();
        ReadType();
        header_ = TResHeader16{};
        header_.type[0] = TypeMarker;
        header_.type[1] = static_cast<std::uint8_t>(typeRead_ & 0xFF);
        header_.type[2] = static_cast<std::uint8_t>(typeRead_ >> 8);
        name_ = ShortString();
        ReadName();
        header_.memoryFlags = Word();
        header_.dataSize = Long();
        CheckDataPresent();
        AnnounceBitmap();
        WriteHeader();
        CopyData();
        target_.AlignToFour();
    }

    void CheckTypeMarker() {
        if (SourceByte(position_) != TypeMarker)
            throw EResConv(AtPosition("Error: unexpected character at position ", position_));
        ++position_;
    }

    // Only the low byte of the type is tested, before the high byte is stepped over.
    void ReadType() {
        const std::int64_t typePosition = position_;
        const int low = Byte();
        if (low != BitmapType)
            throw EResConv(AtPosition("Error: unsupported resource type at ", typePosition));
        typeRead_ = static_cast<std::uint16_t>(low + 256 * Byte());
    }

    void ReadName() {
        const std::int64_t nameStart = position_;
        int c = Byte();
        if (c == OrdinalMarker) {
            header_.ordinal = Word();
            return;
        }
        while (c != 0) {
            if (name_.Length() == ShortString::MaxLength)
                throw EResConv(AtPosition(
                    "Error: resource name longer than 255 characters at position ", nameStart));
            name_ += static_cast<char>(c);
            c = Byte();
        }
    }

    void CheckDataPresent() {
        if (position_ + static_cast<std::int64_t>(header_.dataSize) > sourceSize_)
            throw Truncated(sourceSize_);
    }

    void AnnounceBitmap() {
        const std::string numbers = " (" + std::to_string(header_.dataSize) + "-" +
                                    std::to_string(header_.memoryFlags) + ")";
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
        std::int64_t left = header_.dataSize;
        while (left > 0) {
            const auto bytes = SourceBytes(position_, left);
            if (bytes.empty())
                throw Truncated(position_);
            target_.Write(bytes.data(), bytes.size());
            position_ += static_cast<std::int64_t>(bytes.size());
            left -= static_cast<std::int64_t>(bytes.size());
        }
    }

    // The next byte of the entry; the entry is cut short when the file ends here.
    int Byte() {
        const int c = SourceByte(position_);
        if (c < 0)
            throw Truncated(position_);
        ++position_;
        return c;
    }
    std::uint16_t Word() {
        const int low = Byte();
        return static_cast<std::uint16_t>(low + 256 * Byte());
    }
    std::uint32_t Long() {
        const std::uint32_t low = Word();
        return low + 65536u * Word();
    }

    int SourceByte(std::int64_t p) {
        try {
            return reader_.Byte(p);
        } catch (const EInOutError&) {
            throw ReadFailure();
        }
    }
    std::span<const unsigned char> SourceBytes(std::int64_t p, std::int64_t count) {
        try {
            return reader_.Bytes(p, count);
        } catch (const EInOutError&) {
            throw ReadFailure();
        }
    }

    EResConv Truncated(std::int64_t cut) const {
        return EResConv(AtPosition("Error: unexpected end of file at position ", cut));
    }
    EResConv ReadFailure() const { return EResConv("Error reading file " + source_.Str()); }

    const ShortString& source_;
    ResBlockReader reader_;
    const std::int64_t sourceSize_;
    ResTargetFile& target_;
    std::int64_t position_ = 0;
    std::uint16_t typeRead_ = 0;
    TResHeader16 header_;
    ShortString name_;
};

} // namespace

void ConvertResFile(const ShortString& source, const ShortString& target, bool overwrite) {
    const auto sourceFile = OpenSource(source);
    const std::int64_t sourceSize = SourceSize(*sourceFile, source);
    if (!overwrite && TargetExists(target))
        throw EResConv("File " + target.Str() + " already exists!");
    if (SameFile(source.View(), target.View()))
        throw EResConv("Error: target file " + target.Str() + " is the source file");
    ResTargetFile targetFile(target);
    ResFileConversion(source, *sourceFile, sourceSize, targetFile).Run();
    targetFile.Close();
}

} // namespace oriel
