#include "form_file/form_picture.h"

#include "platform/dos_file.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace oriel {

namespace {

constexpr std::string_view GraphicClass = "TBitmap";
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12; // OS/2 style: 16-bit width and height
constexpr std::uint32_t InfoHeaderSize = 40; // Windows style and its longer successors

std::uint32_t Little(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void AppendLittle(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>(value >> (8 * i));
}

bool ValidBitCount(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

BitmapPicture BitmapPictureFromFile(std::string_view bitmapFile, std::string_view shownName) {
    const auto invalid = [&](const std::string& why) {
        throw EInvalidGraphic(std::string(shownName) + " is not a valid bitmap: " + why);
    };
    if (bitmapFile.size() < FileHeaderSize + 4 || !bitmapFile.starts_with("BM"))
        invalid("it does not start with a bitmap file header");
    const std::uint32_t pixelsAt = Little(bitmapFile, 10, 4);
    const std::uint32_t headerSize = Little(bitmapFile, FileHeaderSize, 4);
    if ((headerSize != CoreHeaderSize && headerSize < InfoHeaderSize) ||
        headerSize > bitmapFile.size() - FileHeaderSize)
        invalid("its information header is damaged");

    BitmapPicture picture;
    std::uint32_t planes, bits;
    if (headerSize == CoreHeaderSize) {
        picture.width = static_cast<int>(Little(bitmapFile, 18, 2));
        picture.height = static_cast<int>(Little(bitmapFile, 20, 2));
        planes = Little(bitmapFile, 22, 2);
        bits = Little(bitmapFile, 24, 2);
    } else {
        const auto width = static_cast<std::int32_t>(Little(bitmapFile, 18, 4));
        const auto height = static_cast<std::int32_t>(Little(bitmapFile, 22, 4));
        if (height == std::numeric_limits<std::int32_t>::min())
            invalid("its height is out of range");
        picture.width = width;
        picture.height = std::abs(height); // negative for rows stored top-down
        planes = Little(bitmapFile, 26, 2);
        bits = Little(bitmapFile, 28, 2);
    }
    if (picture.width <= 0 || picture.height <= 0)
        invalid("it has no pixels");
    if (planes != 1 || !ValidBitCount(bits))
        invalid("its colour format is unknown");
    if (pixelsAt < FileHeaderSize + headerSize || pixelsAt > bitmapFile.size())
        invalid("its pixel rows lie outside the file");
    if (bitmapFile.size() > std::numeric_limits<std::int32_t>::max() - 12u)
        invalid("it is too large for a form file");

    picture.data += static_cast<char>(GraphicClass.size());
    picture.data += GraphicClass;
    AppendLittle(picture.data, static_cast<std::uint32_t>(bitmapFile.size()));
    picture.data += bitmapFile;
    return picture;
}

BitmapPicture LoadBitmapPicture(std::string_view path) {
    return BitmapPictureFromFile(ReadWholeFile(path), path);
}

} // namespace oriel
