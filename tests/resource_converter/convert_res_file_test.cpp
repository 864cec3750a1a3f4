// The conversion of 16-bit resource files, checked byte for byte on hand-built sources.
#include "conversion_fixture.h"
#include "res16_builder.h"

#include "resource_converter/convert_res_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace oriel::test {
namespace {

// The 32-bit form of a bitmap with an ordinal name: header, data, zero bytes up to four.
std::string OrdinalBitmap32(std::uint16_t id, std::uint16_t flags, const std::string& data) {
    // Builds the expected entry by hand rather than through the converter, so both sides of a
    // comparison stay independent. The layout is data size, header size, type, name, data version,
    // flags, language, version and characteristics, each number with its low byte first.
    std::string out;
    // The size field counts the data without its padding. The header size after it is fixed at
    // 0x20 = 32 because an ordinal type and an ordinal name take four bytes each: 4 + 4 + 4 + 4 +
    // 16.
    PutLong(out, static_cast<std::uint32_t>(data.size()));
    out += Hex("20000000 FFFF0200 FFFF");
    PutWord(out, id);
    out += Hex("00000000");
    PutWord(out, flags);
    out += Hex("0000 00000000 00000000");
    out += data;
    // The outer remainder turns a padding of 4 into 0: 6 data bytes get 2 zero bytes, while 8 get
    // none.
    out.append((4 - data.size() % 4) % 4, '\0');
    return out;
}

// Bytes that repeat only every 251 positions, since 7 and 251 have no common factor. A block that
// is lost, doubled or shifted by anything but a multiple of 251 therefore changes the comparison;
// with seed 3 the data starts 3, 10, 17.
std::string Pattern(std::size_t size, int seed) {
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>((i * 7 + seed) % 251);
    return data;
}

using ConvertResFileTest = ConversionTest;

// One source holds an ordinal name, three string names whose lengths need different alignment, and
// an empty name, so a wrong size in one entry also shifts those after it.
TEST_F(ConvertResFileTest, WritesHeaderSizesNameFormsAndAlignmentExactly) {
    const std::string source = Write(
        "src.res", Bitmap16(300, 0x1030, Hex("010203040506")) + NamedBitmap16("ABCD", 0x30, "x") +
                       NamedBitmap16("ABCDE", 0x30, "wxyz") + NamedBitmap16("ABCDEF", 0x10, "uv") +
                       NamedBitmap16("", 0x30, "rst"));
    ConvertResFile(source, Path("out.res"), true);

    // A string name takes two bytes per character plus a two-byte terminator, and the fields after
    // it start at a multiple of four. ABCD gives 12 + 10 = 22, padded to 24, plus 16 = 40 (0x28);
    // ABCDE reaches 24 unpadded; ABCDEF gives 26, padded to 28, so 44 (0x2C).
    const std::string expected =
        EmptyEntry32() +
        // ordinal 300, 6 data bytes and two zero bytes after them
        Hex("06000000 20000000 FFFF0200 FFFF2C01 00000000 3010 0000 00000000 00000000"
            "010203040506 0000") +
        // 4 characters: two alignment bytes, header size 40
        Hex("01000000 28000000 FFFF0200 4100420043004400 0000 0000"
            "00000000 3000 0000 00000000 00000000") +
        "x" + Hex("000000") +
        // 5 characters: no alignment, header size 40
        Hex("04000000 28000000 FFFF0200 41004200430044004500 0000"
            "00000000 3000 0000 00000000 00000000") +
        "wxyz" +
        // 6 characters: header size 44
        Hex("02000000 2C000000 FFFF0200 410042004300440045004600 0000 0000"
            "00000000 1000 0000 00000000 00000000") +
        "uv" + Hex("0000") +
        // an empty string name is written as ordinal 0
        Hex("03000000 20000000 FFFF0200 FFFF0000 00000000 3000 0000 00000000 00000000") + "rst" +
        Hex("00");
    EXPECT_EQ(Read(Path("out.res")), expected);
    // The numbers in parentheses are the data size and the flags in decimal: 0x1030 is 4144 and
    // 0x30 is 48. The order is that of the source.
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Bitmap ID: 300 (6-4144)", "Bitmap name: ABCD (1-48)",
                                        "Bitmap name: ABCDE (4-48)", "Bitmap name: ABCDEF (2-16)",
                                        "Bitmap ID: 0 (3-48)"}));
    for (const RecordingDriver::Message& message : ui_.messages) {
        EXPECT_EQ(message.type, TMsgDlgType::Custom);
        EXPECT_EQ(message.buttons, TMsgDlgButtons::Ok);
    }
}

// Name bytes are widened without a code page: 0x80 must become 0x0080, not the euro sign's code
// unit that code page 1252 would give.
TEST_F(ConvertResFileTest, NameCharactersBecomeZeroExtendedCodeUnits) {
    const std::string source = Write("src.res", NamedBitmap16("caf\xE9\x80", 0x30, "abcd"));
    ConvertResFile(source, Path("out.res"), true);
    const std::string out = Read(Path("out.res"));
    // The offset skips the 32-byte empty entry, then the two sizes and the type, 12 bytes
    // together. Five characters and the terminator fill the 12 bytes compared.
    EXPECT_EQ(out.substr(32 + 12, 12), Hex("6300 6100 6600 E900 8000 0000"));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Bitmap name: caf\xE9\x80 (4-48)"});
}

// This is the longest name accepted; one of 256 characters is among the bad sources further down.
TEST_F(ConvertResFileTest, NameOf255CharactersIsKeptWhole) {
    const std::string name(255, 'N');
    const std::string source = Write("src.res", NamedBitmap16(name, 0x30, "abcd"));
    ConvertResFile(source, Path("out.res"), true);
    const std::string out = Read(Path("out.res"));
    // The header is 12 + 2 * 256 + 16 = 540 bytes (0x21C) with no alignment bytes. The check is an
    // assertion because the substr calls below would throw on an output that is too short.
    ASSERT_EQ(out.size(), 32u + 540 + 4);
    EXPECT_EQ(out.substr(32, 8), Hex("04000000 1C020000"));
    // Reads the last character, at index 254, together with the terminator, which shows that the
    // name was neither cut nor left open.
    EXPECT_EQ(out.substr(32 + 12 + 2 * 254, 4), Hex("4E00 0000"));
    EXPECT_EQ(out.substr(32 + 540), "abcd");
}

// A size of 70000 does not fit in 16 bits, so a size handled as a single word would copy 4464
// bytes. The second bitmap shows that reading resumes exactly after the data.
TEST_F(ConvertResFileTest, CopiesA70000ByteBitmapWholeAndGoesOnAfterIt) {
    const std::string big = Pattern(70000, 3);
    const std::string source =
        Write("src.res", Bitmap16(1, 0x30, big) + NamedBitmap16("NEXT", 0x1010, "12345"));
    ConvertResFile(source, Path("out.res"), true);

    const std::string expected = EmptyEntry32() + OrdinalBitmap32(1, 0x30, big) +
                                 Hex("05000000 28000000 FFFF0200 4E0045005800540000000000"
                                     "00000000 1010 0000 00000000 00000000") +
                                 "12345" + Hex("000000");
    const std::string out = Read(Path("out.res"));
    // 70000 is 0x11170, stored low byte first. It is a multiple of four, so no padding separates
    // the two entries.
    EXPECT_EQ(out.substr(32, 4), Hex("70110100"));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files of more than 70000
    // bytes.
    EXPECT_TRUE(out == expected);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Bitmap ID: 1 (70000-48)", "Bitmap name: NEXT (5-4112)"}));
}

// Headers and data that straddle the read blocks at every offset around the first boundary.
TEST_F(ConvertResFileTest, EntriesAcrossBlockBoundariesConvertAlike) {
    // A 16-bit header here is 12 bytes, so the second entry starts at 12 + first, from 4062 to
    // 4122. As first grows, offset 4096 moves from the third entry's data through its header, then
    // through the second entry's data and header, into the first entry's data. The lengths also
    // run through all four padding cases.
    for (std::size_t first = 4050; first <= 4110; ++first) {
        const std::string a = Pattern(first, 1), b = Pattern(9, 2), c = Pattern(4097, 5);
        const std::string source =
            Write("src.res", Bitmap16(1, 0x30, a) + Bitmap16(2, 0x1030, b) + Bitmap16(3, 0x10, c));
        ConvertResFile(source, Path("out.res"), true);
        EXPECT_TRUE(Read(Path("out.res")) == EmptyEntry32() + OrdinalBitmap32(1, 0x30, a) +
                                                 OrdinalBitmap32(2, 0x1030, b) +
                                                 OrdinalBitmap32(3, 0x10, c))
            << "first bitmap of " << first << " bytes";
    }
}

// Only the low byte of the type decides; the high byte is stepped over.
TEST_F(ConvertResFileTest, TypeWithLowByteTwoIsABitmap) {
    // The type word 0x0302 is stored as 02 03. The expected output carries the plain ordinal 2, so
    // the high byte must not be copied into it.
    const std::string source = Write("src.res", Res16Entry(0x0302, 7, 0x30, "abcd"));
    ConvertResFile(source, Path("out.res"), true);
    EXPECT_EQ(Read(Path("out.res")), EmptyEntry32() + OrdinalBitmap32(7, 0x30, "abcd"));
}

// One row of the table below: the source bytes, the exact error text and the state that the
// failure must leave behind.
struct BadSource {
    const char* what;
    std::string bytes;
    std::string message;
    std::string convertedBefore; // what the target holds after the empty entry
    std::size_t announced;       // bitmaps announced before the failure
};

// All cases write to the same two paths in one directory, so each run must fully replace the
// target left by the previous one.
TEST_F(ConvertResFileTest, BadSourcesRaiseWithThePositionAndKeepWhatWasConverted) {
    // Its 12-byte header and 6 data bytes put the next entry at offset 18, the base of most
    // positions in the table: the type's low byte is at 19 and the name starts at 21.
    const std::string first = Bitmap16(1, 0x30, "abcdef"); // 18 bytes
    const std::string first32 = OrdinalBitmap32(1, 0x30, "abcdef");
    const std::string second = Bitmap16(2, 0x30, "abcdefgh"); // 20 bytes
    // A cut is reported at the length of the file: 18 + 9 bytes of the second entry give 27. An
    // unsupported type is reported at its low byte, even if the file ends right after it, because
    // that byte alone decides. An overlong name is reported where it starts. Literals with zero
    // bytes state their length, since a plain conversion to a string would stop at the first zero.
    const std::vector<BadSource> cases = {
        {"empty source", "", "Error: unexpected character at position 0", "", 0},
        {"named type first", std::string("MYTYPE\0\xFF\x01\x00\x30\x00\x00\x00\x00\x00", 16),
         "Error: unexpected character at position 0", "", 0},
        {"bytes that are no resource file", first + "junk",
         "Error: unexpected character at position 18", first32, 1},
        {"icon after a bitmap", first + Res16Entry(3, 1, 0x1030, "icon"),
         "Error: unsupported resource type at 19", first32, 1},
        {"string table first", Res16Entry(6, 1, 0x1030, "strings"),
         "Error: unsupported resource type at 1", "", 0},
        {"cut in the type", first + "\xFF\x02", "Error: unexpected end of file at position 20",
         first32, 1},
        {"icon type cut after its low byte", first + "\xFF\x03",
         "Error: unsupported resource type at 19", first32, 1},
        {"cut before the name", first + std::string("\xFF\x02\x00", 3),
         "Error: unexpected end of file at position 21", first32, 1},
        {"cut in the ordinal", first + std::string("\xFF\x02\x00\xFF\x01", 5),
         "Error: unexpected end of file at position 23", first32, 1},
        {"cut in a string name",
         first + std::string("\xFF\x02\x00"
                             "AB",
                             5),
         "Error: unexpected end of file at position 23", first32, 1},
        {"cut in the data size", first + second.substr(0, 9),
         "Error: unexpected end of file at position 27", first32, 1},
        {"cut in the data", first + second.substr(0, 17),
         "Error: unexpected end of file at position 35", first32, 1},
        {"data size far beyond the file", Res16Entry(2, 5, 0x30, "").substr(0, 8) + Hex("FFFFFFFF"),
         "Error: unexpected end of file at position 12", "", 0},
        {"name longer than 255 characters",
         first + NamedBitmap16(std::string(256, 'N'), 0x30, "ab"),
         "Error: resource name longer than 255 characters at position 21", first32, 1},
    };
    for (const BadSource& bad : cases) {
        SCOPED_TRACE(bad.what);
        // The recorded messages pile up over the cases, so each case counts only what it adds.
        const std::size_t before = Messages().size();
        const std::string source = Write("src.res", bad.bytes);
        try {
            ConvertResFile(source, Path("out.res"), true);
            ADD_FAILURE() << "no error";
        } catch (const EResConv& error) {
            EXPECT_EQ(error.Message(), bad.message);
        }
        // The target stays after a failure and holds complete entries only: the empty entry is
        // there even for an empty source, and nothing of the failing bitmap is left.
        EXPECT_TRUE(Read(Path("out.res")) == EmptyEntry32() + bad.convertedBefore);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 2)
            << "a file beside the source and the target";
        // A bitmap cut in its data is not announced, although its header was complete: that case
        // still expects 1.
        EXPECT_EQ(Messages().size() - before, bad.announced);
        EXPECT_EQ(Read(source), bad.bytes);
    }
}

// Every cut of a two-bitmap file either ends exactly after the first bitmap or names the end of
// the file as the place where the entry was cut.
TEST_F(ConvertResFileTest, EveryTruncationIsReportedAtTheEndOfTheFile) {
    // The entries are 18 and 15 bytes long. Size 0 is left out of the loop because an empty source
    // gives a different message, covered by the table above.
    const std::string whole = NamedBitmap16("ONE", 0x30, "abcde") + Bitmap16(2, 0x30, "xyz");
    const std::size_t firstSize = NamedBitmap16("ONE", 0x30, "abcde").size();
    for (std::size_t size = 1; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        const std::string source = Write("src.res", whole.substr(0, size));
        // At 18 bytes the file ends between two entries, which makes it a valid file with one
        // bitmap.
        if (size == firstSize) {
            EXPECT_NO_THROW(ConvertResFile(source, Path("out.res"), true));
            continue;
        }
        try {
            ConvertResFile(source, Path("out.res"), true);
            ADD_FAILURE() << "no error";
        } catch (const EResConv& error) {
            EXPECT_EQ(error.Message(),
                      "Error: unexpected end of file at position " + std::to_string(size));
        }
    }
}

// Without overwrite the refusal must come before anything is written or announced; the same call
// with overwrite then replaces the old content entirely.
TEST_F(ConvertResFileTest, ExistingTargetIsKeptWithoutOverwrite) {
    const std::string source = Write("src.res", Bitmap16(1, 0x30, "abcd"));
    const std::string target = Write("out.res", "keep me");
    try {
        ConvertResFile(source, target, false);
        ADD_FAILURE() << "no error";
    } catch (const EResConv& error) {
        EXPECT_EQ(error.Message(), "File " + target + " already exists!");
    }
    EXPECT_EQ(Read(target), "keep me");
    EXPECT_TRUE(Messages().empty());

    ConvertResFile(source, target, true);
    EXPECT_EQ(Read(target), EmptyEntry32() + OrdinalBitmap32(1, 0x30, "abcd"));
}

TEST_F(ConvertResFileTest, MissingTargetIsCreatedWithoutOverwrite) {
    const std::string source = Write("src.res", Bitmap16(1, 0x30, "abcd"));
    ConvertResFile(source, Path("new.res"), false);
    EXPECT_EQ(Read(Path("new.res")), EmptyEntry32() + OrdinalBitmap32(1, 0x30, "abcd"));
}

// Both a missing path and a directory must fail before the target is created, unlike a source with
// bad content, which leaves a partly converted target.
TEST_F(ConvertResFileTest, UnreadableSourceWritesNothing) {
    std::filesystem::create_directory(Path("folder.res"));
    for (const std::string& source : {Path("missing.res"), Path("folder.res")}) {
        SCOPED_TRACE(source);
        try {
            ConvertResFile(source, Path("out.res"), true);
            ADD_FAILURE() << "no error";
        } catch (const EResConv& error) {
            EXPECT_EQ(error.Message(), "Error reading file " + source);
        }
        EXPECT_FALSE(std::filesystem::exists(Path("out.res")));
    }
}

// Overwrite is on, so that the error comes from the writing itself and not from the check for an
// existing file. The message carries the target as it was given and the reason.
TEST_F(ConvertResFileTest, TargetThatCannotBeWrittenIsNamedWithTheReason) {
    const std::string source = Write("src.res", Bitmap16(1, 0x30, "abcd"));
    std::filesystem::create_directory(Path("folder"));
    std::vector<std::pair<std::string, std::string>> targets = {
        {Path("no/such/dir/out.res"), "No such file or directory"},
        {Path("folder"), "Is a directory"},
    };
    // This device exists on Linux but not on every system, so its case is added only where it is
    // found.
    if (std::filesystem::exists("/dev/full"))
        targets.emplace_back("/dev/full", "not a regular file");
    for (const auto& [target, reason] : targets) {
        SCOPED_TRACE(target);
        try {
            ConvertResFile(source, target, true);
            ADD_FAILURE() << "no error";
        } catch (const EResConv& error) {
            EXPECT_EQ(error.Message(), "Error writing file " + target + ": " + reason);
        }
    }
    EXPECT_EQ(Read(source), Bitmap16(1, 0x30, "abcd"));
}

// Writing to the source would destroy the input before it is read, so the test reaches the same
// file by other spellings and by links and expects a refusal each time.
TEST_F(ConvertResFileTest, SourceIsNeverItsOwnTarget) {
    const std::string bytes = Bitmap16(1, 0x30, "abcd");
    const std::string source = Write("src.res", bytes);
    std::filesystem::create_symlink(source, Path("link.res"));
    std::filesystem::create_hard_link(source, Path("hard.res"));
    // Joins a drive letter, upper case and backslashes in one spelling; the expected messages
    // require that it still leads to the source.
    std::string dosSpelling = "Z:" + Path("SRC.RES");
    for (char& c : dosSpelling)
        if (c == '/')
            c = '\\';
    for (const std::string& target : {source, Path("SRC.RES"), Path("./src.res"), dosSpelling,
                                      Path("link.res"), Path("hard.res")}) {
        SCOPED_TRACE(target);
        try {
            ConvertResFile(source, target, true);
            ADD_FAILURE() << "no error";
        } catch (const EResConv& error) {
            EXPECT_EQ(error.Message(), "Error: target file " + target + " is the source file");
        }
        // Without overwrite the message about an existing file takes precedence over the one about
        // the source file, for the links and altered spellings too.
        try {
            ConvertResFile(source, target, false);
            ADD_FAILURE() << "no error";
        } catch (const EResConv& error) {
            EXPECT_EQ(error.Message(), "File " + target + " already exists!");
        }
        // Checked within the loop, so a damaged source is tied to the target that caused it.
        EXPECT_EQ(Read(source), bytes);
    }
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace oriel::test
