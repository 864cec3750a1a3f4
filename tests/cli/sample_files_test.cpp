// The sample files the build writes into samples/ for a first try: the 16-bit resource files
// convert with resconv, SAMPLE.RES as it is and STRINGS.RES with --all-types, into files whose
// bitmaps are pictures and that a resource compiler's tools read.
#include "platform/dos_file.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

const std::string Samples = ORIEL_BUILD "/samples";
const char* const Windres = "i686-w64-mingw32-windres";

std::uint32_t Long(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The data of every entry of a 32-bit resource file after its leading empty entry, each
// header's size and the data's size read from the header, the entries four-byte aligned.
std::vector<std::string> EntryData(const std::string& bytes) {
    std::vector<std::string> data;
    std::size_t at = 32;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Long(bytes, at), header = Long(bytes, at + 4);
        data.push_back(bytes.substr(at + header, size));
        at = (at + header + size + 3) / 4 * 4;
    }
    return data;
}

// A bitmap resource's data with the file header in front, as a .bmp file has it.
QImage Picture(const std::string& dib) {
    const std::uint32_t fileSize = static_cast<std::uint32_t>(14 + dib.size());
    const std::uint32_t bits = 14 + 40 + 16 * 4;
    std::string file = "BM";
    for (std::uint32_t value : {fileSize, 0u, bits})
        for (int i = 0; i < 4; ++i)
            file += static_cast<char>(value >> (8 * i) & 0xFF);
    file += dib;
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(file.data()), static_cast<int>(file.size()),
                       "BMP");
    return image;
}

TEST(SampleFiles, TheSampleBitmapsConvertWithResconv) {
    TempDirectory work;
    const std::string target = work.File("SAMPLE.R32");
    const ProgramRun run = RunProgram(ORIEL_BIN "/resconv", {Samples + "/SAMPLE.RES", target});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Bitmap ID: 1 (232-4144)\n"
                       "Bitmap name: TSAMPLEBUTTON (232-4144)\n"
                       "Bitmap name: ARROW (232-4144)\n");
    const std::vector<std::string> bitmaps = EntryData(ReadWholeFile(target));
    ASSERT_EQ(bitmaps.size(), 3u);
    for (const std::string& bitmap : bitmaps) {
        const QImage picture = Picture(bitmap);
        EXPECT_EQ(picture.size(), QSize(16, 16));
        EXPECT_GT(picture.colorCount(), 0) << "a picture of 16 colours";
    }

    ORIEL_REQUIRE_PEER(Windres, "binutils-mingw-w64-i686");
    const ProgramRun read = RunShell(std::string(Windres) + " -i " + ShellQuoted(target) +
                                     " -O rc -o " + ShellQuoted(work.File("SAMPLE.rc")));
    EXPECT_EQ(read.status, 0) << read.err;
    const std::string script = ReadWholeFile(work.File("SAMPLE.rc"));
    for (const char* entry : {"\n1 2 /* RT_BITMAP */", "\n\"TSAMPLEBUTTON\" 2", "\n\"ARROW\" 2"})
        EXPECT_NE(script.find(entry), std::string::npos) << entry << " in\n" << script;
}

TEST(SampleFiles, TheSampleStringsConvertWithAllTypes) {
    TempDirectory work;
    const std::string target = work.File("STRINGS.R32");
    const ProgramRun run = RunProgram(ORIEL_BIN "/resconv",
                                      {"--all-types", "--quiet", Samples + "/STRINGS.RES", target});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    ORIEL_REQUIRE_PEER(Windres, "binutils-mingw-w64-i686");
    const ProgramRun read = RunShell(std::string(Windres) + " -i " + ShellQuoted(target) +
                                     " -O rc -o " + ShellQuoted(work.File("STRINGS.rc")));
    EXPECT_EQ(read.status, 0) << read.err;
    const std::string script = ReadWholeFile(work.File("STRINGS.rc"));
    for (const char* text : {"STRINGTABLE", "1, \"Hello from the sample resources\"",
                             "3, \"Converted by resconv --all-types\"", "2 2 /* RT_BITMAP */"})
        EXPECT_NE(script.find(text), std::string::npos) << text << " in\n" << script;
}

} // namespace
} // namespace oriel::test
