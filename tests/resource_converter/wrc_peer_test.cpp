// Conversions judged by real peers: wrc compiles one script into a 16-bit file (our input) and
// into a 32-bit file (what our output must equal), and windres must read our output.
#include "conversion_fixture.h"

#include "resource_converter/convert_res_file.h"
#include "support/peer.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

// wrc is named by its full path, while windres is looked up through PATH.
const char* const Wrc = "/usr/lib/wine/wrc";
const char* const Windres = "i686-w64-mingw32-windres";

// A 24-bit bitmap file of width x height pixels with extra bytes after the pixels, so that the
// resource data can have any length.
std::string BitmapFile(int width, int height, int extra, int seed) {
    // Each pixel row is rounded up to a multiple of four bytes: a width of 1 gives 6 / 4 * 4 = 4,
    // a width of 10 gives 33 / 4 * 4 = 32.
    const int row = (width * 3 + 3) / 4 * 4;
    // The extra bytes count as pixel data, so the sizes written into the headers agree with the
    // length of the file.
    const std::uint32_t pixels = static_cast<std::uint32_t>(row * height + extra);
    std::string info;
    auto put32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [](std::string& out, std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    // The 40-byte info header starts with its own size, then width, height, one plane, 24 bits per
    // pixel, no compression and the size of the pixel data; the four fields left are zero.
    put32(info, 40);
    put32(info, static_cast<std::uint32_t>(width));
    put32(info, static_cast<std::uint32_t>(height));
    put16(info, 1);
    put16(info, 24);
    put32(info, 0);
    put32(info, pixels);
    for (int i = 0; i < 4; ++i)
        put32(info, 0);
    std::string file = "BM";
    put32(file, 14 + 40 + pixels);
    put32(file, 0);
    // The pixels start after the file header of 14 bytes and the info header of 40.
    put32(file, 54);
    file += info;
    for (std::uint32_t i = 0; i < pixels; ++i)
        file += static_cast<char>((i * 13 + static_cast<std::uint32_t>(seed)) % 256);
    return file;
}

class WrcPeerTest : public ConversionTest {
protected:
    void SetUp() override {
        ConversionTest::SetUp();
        ORIEL_REQUIRE_PEER(Wrc, "wine64-tools");
        // The resource data is the file without its 14-byte header: a 1 x 1 bitmap has a row of 4,
        // one extra byte and 40 header bytes, 45 in all. The four files need 3, 0, 1 and 1 padding
        // bytes in the 32-bit form.
        Write("small.bmp", BitmapFile(1, 1, 1, 1));     // 45 data bytes
        Write("even.bmp", BitmapFile(2, 2, 0, 2));      // 56
        Write("edge.bmp", BitmapFile(10, 133, 7, 3));   // about one read block
        Write("large.bmp", BitmapFile(150, 155, 3, 4)); // about 70 000
    }

    // Compiles a script into a 16-bit and a 32-bit resource file.
    void Compile(const std::string& name, const std::string& script) {
        // A failed assertion here ends only this method, not the test that called it.
        Write(name + ".rc", script);
        const std::string in = ShellQuoted(Path(name + ".rc"));
        // The scripts name their bitmaps without a path, so the compiler is started in the test's
        // directory.
        ASSERT_EQ(
            std::system(("cd " + ShellQuoted(dir_.Path().string()) + " && " + Wrc +
                         " -m16 -O res16 -o " + ShellQuoted(Path(name + ".16.res")) + " " + in)
                            .c_str()),
            0);
        ASSERT_EQ(std::system(("cd " + ShellQuoted(dir_.Path().string()) + " && " + Wrc +
                               " -O res -o " + ShellQuoted(Path(name + ".32.res")) + " " + in)
                                  .c_str()),
                  0);
    }

    // windres's reading of a 32-bit resource file as a script.
    std::string Decompile(const std::string& res) {
        const std::string rc = res + ".rc";
        // A refusal is returned as text that contains the file name. Two refused files therefore
        // still differ, and a comparison of two readings cannot pass by accident.
        if (std::system(
                (std::string(Windres) + " -i " + ShellQuoted(res) + " -o " + ShellQuoted(rc))
                    .c_str()) != 0)
            return "windres refused " + res;
        return Read(rc);
    }
};

// The script mixes the highest ordinal, names of one to ten characters and different memory flags.
// The lower-case name is stored in capitals by wrc, as the tests expect.
const char* const BitmapScript = "1 BITMAP \"small.bmp\"\n"
                                 "300 BITMAP DISCARDABLE \"even.bmp\"\n"
                                 "ABCD BITMAP \"small.bmp\"\n"
                                 "ABCDE BITMAP PRELOAD \"even.bmp\"\n"
                                 "toolbutton BITMAP \"edge.bmp\"\n"
                                 "65535 BITMAP \"edge.bmp\"\n"
                                 "LARGE BITMAP \"large.bmp\"\n"
                                 "A BITMAP \"small.bmp\"\n";

TEST_F(WrcPeerTest, ConvertedFileEqualsWrcsOwn32BitFileAndWindresReadsIt) {
    Compile("bitmaps", BitmapScript);
    ConvertResFile(Path("bitmaps.16.res"), Path("bitmaps.out.res"), true);
    // Both files come from the same script, so every byte must agree, padding and header fields
    // included.
    EXPECT_TRUE(Read(Path("bitmaps.out.res")) == Read(Path("bitmaps.32.res")));
    EXPECT_EQ(Messages().size(), 8u);
    EXPECT_EQ(Messages().front(), "Bitmap ID: 1 (45-48)");
    EXPECT_EQ(Messages()[4].substr(0, 25), "Bitmap name: TOOLBUTTON (");

    ORIEL_REQUIRE_PEER(Windres, "binutils-mingw-w64-i686");
    // Reading both files with windres shows that another program accepts the output and sees the
    // same content in it.
    const std::string ours = Decompile(Path("bitmaps.out.res"));
    EXPECT_NE(ours.find("\"TOOLBUTTON\" 2 /* RT_BITMAP */"), std::string::npos) << ours;
    EXPECT_EQ(ours, Decompile(Path("bitmaps.32.res")));
}

TEST_F(WrcPeerTest, OtherResourceTypeStopsAfterTheBitmapsBeforeIt) {
    Compile("bitmaps", BitmapScript);
    // The mixed script begins with the same eight bitmaps, then adds a resource of another type
    // and one more bitmap.
    Compile("mixed", std::string(BitmapScript) + "5 RCDATA { \"abc\" }\n2 BITMAP \"small.bmp\"\n");
    // The 16-bit file of the bitmaps alone is as long as the part before the other resource, so
    // its size is the offset of that entry. The error names the type byte, one past the FF marker.
    const std::int64_t rcdataOffset = std::filesystem::file_size(Path("bitmaps.16.res"));
    try {
        ConvertResFile(Path("mixed.16.res"), Path("mixed.out.res"), true);
        ADD_FAILURE() << "no error";
    } catch (const EResConv& error) {
        EXPECT_EQ(error.Message(),
                  "Error: unsupported resource type at " + std::to_string(rcdataOffset + 1));
    }
    // The eight bitmaps before the stop are kept, and the bitmap after it must not appear.
    EXPECT_TRUE(Read(Path("mixed.out.res")) == Read(Path("bitmaps.32.res")));
}

} // namespace
} // namespace oriel::test
