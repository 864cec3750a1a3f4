/*
 * Checks how a bitmap file becomes the picture data of a form: a class name as a short string, a
 * four-byte length and then the file's own bytes. Most cases feed BitmapPictureFromFile with
 * headers built in memory, while LoadBitmapPicture is run on fixture files. Contents that are no
 * usable bitmap must raise EInvalidGraphic, a file that cannot be found EInOutError.
 */
#include "form_file/form_picture.h"
#include "form_test_support.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

// Lowest byte first, so Little(40, 4) gives 28 00 00 00 in hex. The width may be at most 4,
// because a 32-bit value cannot be shifted by 32 or more.
std::string Little(std::uint32_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

// A bitmap file of w by h pixels with a Windows information header (h negative: stored
// top-down) and one byte of pixels.
std::string WindowsBitmap(std::int32_t w, std::int32_t h, int bits = 8) {
    // The fields come to 4 + 4 + 4 + 2 + 2 = 16 bytes, and the 24 zeros fill the header up to the
    // 40 it declares. A negative height goes through the unsigned cast as its two's complement
    // bits.
    const std::string info = Little(40, 4) + Little(static_cast<std::uint32_t>(w), 4) +
                             Little(static_cast<std::uint32_t>(h), 4) + Little(1, 2) +
                             Little(static_cast<std::uint32_t>(bits), 2) + std::string(24, '\0');
    return "BM" + Little(14 + 40 + 1, 4) + Little(0, 4) + Little(14 + 40, 4) + info + "\x7F";
}

// The same with an OS/2 core header: 16-bit width and height.
std::string CoreBitmap(std::uint16_t w, std::uint16_t h) {
    const std::string info =
        Little(12, 4) + Little(w, 2) + Little(h, 2) + Little(1, 2) + Little(24, 2);
    return "BM" + Little(14 + 12 + 4, 4) + Little(0, 4) + Little(14 + 12, 4) + info + "\1\2\3\0";
}

TEST(FormPicture, BitmapFileBecomesClassNameLengthAndTheUnchangedBytes) {
    const std::string file = form_test::ReadFixture("tiny.bmp");
    // The fixture is named in lower case above and in upper case here, so where file names are
    // case-sensitive one of the two reads has to match it in another case.
    const BitmapPicture picture = LoadBitmapPicture(form_test::FixturePath("TINY.BMP"));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(picture.data,
              "\x07TBitmap" + Little(static_cast<std::uint32_t>(file.size()), 4) + file);
    EXPECT_EQ(picture.data.size(), 8 + 4 + file.size());
}

TEST(FormPicture, SizeFromEveryKindOfBitmapHeader) {
    const std::tuple<std::string, int, int> cases[] = {
        {WindowsBitmap(109, 139), 109, 139},
        {WindowsBitmap(109, -139, 24), 109, 139},
        {CoreBitmap(640, 480), 640, 480},
    };
    for (const auto& [file, width, height] : cases) {
        const BitmapPicture picture = BitmapPictureFromFile(file, "X.BMP");
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
        // The prefix is 12 bytes: the length byte, the seven letters of TBitmap and the four-byte
        // length.
        EXPECT_EQ(picture.data.substr(12), file);
    }
}

TEST(FormPicture, FileThatIsNoBitmapIsAFault) {
    std::string badPixels = WindowsBitmap(4, 4);
    // Byte 10 is the low byte of the pixel offset, after "BM" and two four-byte fields. It held
    // 54; 100 points past the end of the 55-byte file.
    badPixels[10] = 100; // pixel rows beyond the end
    const std::string cases[] = {
        "",
        "BM",
        "GIF89a" + std::string(60, '\0'),
        "BM" + std::string(16, '\0'), // no information header
        WindowsBitmap(0, 4),          // no pixels
        WindowsBitmap(4, 0),
        WindowsBitmap(4, -2147483647 - 1),
        WindowsBitmap(4, 4, 7),            // no such colour format
        WindowsBitmap(4, 4).substr(0, 40), // cut inside its information header
        badPixels,
    };
    for (const std::string& file : cases)
        EXPECT_THROW(BitmapPictureFromFile(file, "X.BMP"), EInvalidGraphic) << file.size();
    try {
        BitmapPictureFromFile("GIF89a", "C:\\PICS\\LOGO.GIF");
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("C:\\PICS\\LOGO.GIF is not a valid bitmap"),
                  std::string::npos);
    }
}

TEST(FormPicture, MissingFileIsAnInputOutputError) {
    EXPECT_THROW(LoadBitmapPicture(form_test::FixturePath("missing.bmp")), EInOutError);
}

} // namespace
} // namespace oriel
