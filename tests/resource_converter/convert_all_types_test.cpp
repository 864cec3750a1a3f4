// The conversion of every resource type, checked on hand-built 16-bit files: the dialog
// layout and alignment, notes, and each malformed entry with its message.
#include "conversion_fixture.h"
#include "res16_builder.h"

#include "resource_converter/convert_all_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

// Runs ConvertResFileAllTypes on small 16-bit files assembled byte by byte and compares the result
// with bytes or messages written out by hand. ConvertedData serves the successful cases and
// Failure the rejected ones; both write their input into the fixture's directory and convert it
// with the shared options_, so a code page set in a test holds for its later calls. Notes from the
// converter collect in notes_ in the order they arrive. Positions in the expected texts are byte
// offsets in the 16-bit file, where an entry with numeric type and name has a 12-byte header.
class ConvertAllTypesTest : public ConversionTest {
protected:
    ConvertAllTypesTest() {
        options_.note = [this](const std::string& text) { notes_.push_back(text); };
    }

    // The converted data of the only entry of source (after the empty entry and its header).
    std::string ConvertedData(const std::string& source, std::size_t headerSize = 32) {
        // A 32-bit header with numeric type and name takes 32 bytes: 8 for the two sizes, 4 each
        // for type and name, 16 for the rest. A textual type or name makes it longer, hence the
        // parameter. The result runs to the end of the file, so expected data must include the
        // closing alignment zeros.
        ConvertResFileAllTypes(Write("in.res", source), Path("out.res"), true, options_);
        return Read(Path("out.res")).substr(32 + headerSize);
    }

    // The message of the conversion's failure; no target is left.
    std::string Failure(const std::string& source) {
        // Only EResConv is turned into text; another exception escapes and fails the test. If
        // nothing is thrown, "no error" makes the caller's comparison fail with a readable value.
        try {
            ConvertResFileAllTypes(Write("in.res", source), Path("bad.res"), true, options_);
        } catch (const EResConv& error) {
            EXPECT_FALSE(std::filesystem::exists(Path("bad.res")));
            return error.Message();
        }
        return "no error";
    }

    AllTypesOptions options_;
    std::vector<std::string> notes_;
};

// A 16-bit dialog item: x, y, cx, cy, id, style, class, text, extra data.
std::string Item16(std::uint16_t id, const std::string& itemClass, const std::string& text,
                   const std::string& extra = "") {
    // itemClass is either one byte from 0x80 up for a predefined class or a zero-terminated name.
    // Callers supply the terminators of class and text themselves. The length of the extra data is
    // a single byte, so extra may hold at most 255 bytes.
    std::string item;
    for (const std::uint16_t field : {1, 2, 3, 4})
        PutWord(item, field);
    PutWord(item, id);
    PutLong(item, 0x50000000);
    item += itemClass + text;
    item += static_cast<char>(extra.size());
    return item + extra;
}

// Widens each byte to a 16-bit unit and adds the terminator. That equals the real conversion for
// ASCII, but not for bytes such as 0x80, which code page 1252 maps elsewhere.
std::string Utf16(const std::string& text) {
    std::string out;
    for (const char c : text)
        PutWord(out, static_cast<unsigned char>(c));
    return out + Hex("0000");
}

TEST_F(ConvertAllTypesTest, DialogItemsAreAlignedAndKeepClassesTextsAndExtraData) {
    std::string dialog;
    // Without the 0x40 style bit a dialog carries no font size and face name, so the items follow
    // the caption directly.
    PutLong(dialog, 0x80C80000); // no font
    dialog += '\x03';
    for (const std::uint16_t field : {0, 0, 100, 50})
        PutWord(dialog, field);
    // Menu name, empty class and caption. The explicit lengths keep the embedded zeros, which a
    // plain literal would cut off.
    dialog += std::string("MAINMENU\0", 9) + std::string("\0", 1) + std::string("T\0", 2);
    dialog += Item16(1, "\x80", std::string("Go\0", 3), "xyz");
    dialog += Item16(2, std::string("MyCtrl\0", 7), std::string("\xFF\x09\x00", 3));
    dialog += Item16(3, "\x85", std::string("\0", 1), "ab");

    std::string expected = Hex("0000C880 00000000 0300 0000 0000 6400 3200");
    expected += Utf16("MAINMENU") + Hex("0000") + Utf16("T");
    // The fixed part is 18 bytes, the menu name 18, the class 2 and the caption 4, together 42;
    // two zeros bring the first item to offset 44.
    expected += Hex("0000"); // to a multiple of four
    // The 32-bit item begins with style and extended style, ahead of the position that leads the
    // 16-bit item. This common part is 18 bytes long.
    const auto item32 = [](std::uint16_t id) {
        return Hex("00000050 00000000 0100 0200 0300 0400") +
               std::string{static_cast<char>(id), '\0'};
    };
    expected += item32(1) + Hex("FFFF8000") + Utf16("Go") + Hex("0300") + "xyz";
    // The first item is 33 bytes long and needs three zeros, the second 38 and needs two. The
    // third is 28 and ends the dialog without padding. The extra data's length, now a word, counts
    // neither itself nor the padding.
    expected += Hex("000000");
    expected += item32(2) + Utf16("MyCtrl") + Hex("FFFF0900 0000");
    expected += Hex("0000");
    expected += item32(3) + Hex("FFFF8500 0000 0200") + "ab";
    EXPECT_EQ(ConvertedData(Res16Entry(5, 1, 0x1030, dialog)), expected);
}

TEST_F(ConvertAllTypesTest, NamedTypesAndUnknownTypesAreCopiedWithANoteAndNameTablesDropped) {
    // The first entry has a 13-byte header and 3 data bytes, so the name table starts at 16. That
    // entry takes 12 + 5 bytes, which puts type 240 at 33.
    const std::string source = std::string("AVI\0", 4) + std::string("\xFF\x07\x00", 3) +
                               Hex("3010 03000000") + "abc" + Res16Entry(15, 1, 0, "names") +
                               Res16Entry(240, 9, 0x30, "z");
    ConvertResFileAllTypes(Write("in.res", source), Path("out.res"), true, options_);
    // "AVI" takes 8 bytes in UTF-16 instead of the 4 of a numeric type, so this header is 0x24
    // bytes and not 0x20. The stored data sizes, 3 and 1, leave out the alignment zeros.
    EXPECT_EQ(Read(Path("out.res")),
              EmptyEntry32() +
                  Hex("03000000 24000000 4100560049000000 FFFF0700 00000000 3010 0000 "
                      "00000000 00000000") +
                  "abc" + Hex("00") +
                  Hex("01000000 20000000 FFFFF000 FFFF0900 00000000 3000 0000 00000000 00000000") +
                  "z" + Hex("000000"));
    EXPECT_EQ(notes_,
              (std::vector<std::string>{"type \"AVI\" at position 0 copied unchanged",
                                        "name table at position 16 dropped: 32-bit files have none",
                                        "type 240 at position 33 copied unchanged"}));
}

std::string Menu16(const std::string& items) {
    return Hex("0000 0000") + items;
}

TEST_F(ConvertAllTypesTest, MalformedEntriesAreErrorsWithTheirPositionsAndLeaveNoTarget) {
    // The block claims 0x20 = 32 bytes but holds only 4 + 16 = 20.
    std::string versionBlock = Hex("2000 0000") + std::string("VS_VERSION_INFO\0", 16);
    std::string tooFewItems;
    PutLong(tooFewItems, 0x80C80000);
    // The count says two items while one follows. With 16 bytes of dialog header and an 18-byte
    // item, the data ends at 12 + 34 = 46.
    tooFewItems += '\x02';
    tooFewItems +=
        std::string(8, '\0') + std::string(3, '\0') + Item16(1, "\x80", "A" + std::string(1, '\0'));
    // Menu positions add up as 12 for the entry header, 4 for the menu header and 6 for the item
    // "A", giving 22. In the popup row, 0x90 marks the popup as last of its own level, but its
    // inner level has no item with the 0x80 flag, so reading runs on to 26.
    struct Case {
        const char* what;
        std::string source;
        std::string message;
    } cases[] = {
        {"menu without its last item",
         Res16Entry(4, 1, 0, Menu16(Hex("0000 0100") + "A" + Hex("00"))),
         "Error: menu at position 0: no last item at position 22"},
        {"popup level never ended",
         Res16Entry(4, 1, 0,
                    Menu16(Hex("9000") + "P" + Hex("00") + Hex("0000 0100") + "A" + Hex("00"))),
         "Error: menu at position 0: no last item at position 26"},
        {"string table shorter than its counts",
         Res16Entry(6, 1, 0,
                    "\x05"
                    "ab"),
         "Error: string table at position 0: data shorter than the count 5 at position 13"},
        {"string table with fewer than 16 strings", Res16Entry(6, 1, 0, std::string(15, '\0')),
         "Error: string table at position 0: string 16 of 16 missing at position 27"},
        {"dialog whose item count runs past its data", Res16Entry(5, 1, 0, tooFewItems),
         "Error: dialog at position 0: data ends after 1 of 2 items at position " +
             std::to_string(12 + tooFewItems.size())},
        {"version block whose length runs past its parent", Res16Entry(16, 1, 0, versionBlock),
         "Error: version information at position 0: block length 32 disagrees with the lengths "
         "around it at position 12"},
        {"accelerators without the last-entry flag", Res16Entry(9, 1, 0, Hex("00 4100 6500")),
         "Error: accelerator table at position 0: last entry without the last-entry flag at "
         "position 12"},
        {"accelerators of a broken size", Res16Entry(9, 1, 0, Hex("80 4100 65")),
         "Error: accelerator table at position 0: size is not a whole number of 5-byte entries "
         "at position 12"},
        {"entry cut short", Bitmap16(1, 0, "abc").substr(0, 14),
         "Error: unexpected end of file at position 14"},
        {"empty source", "", "Error: unexpected character at position 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Failure(c.source), c.message);
    }
}

TEST_F(ConvertAllTypesTest, CodePagesDecodeAsWindowsAndABrokenSequenceIsAnError) {
    // One string of five bytes, then fifteen empty ones, as a table always holds sixteen. 0x80
    // becomes U+20AC, while 0x81, 0x8D and 0x9D have no character in 1252 and keep their values.
    // The output is 2 + 10 + 30 = 42 bytes, padded to 44.
    const std::string table = "\x05\x80\x81\x8D\x9D\xFF" + std::string(15, '\0');
    EXPECT_EQ(ConvertedData(Res16Entry(6, 1, 0, table)),
              Hex("0500 AC20 8100 8D00 9D00 FF00") + std::string(30, '\0') +
                  Hex("0000")); // to the file's next multiple of four

    options_.codePage = 932;
    // 0x93 opens a two-byte character in code page 932 and 0x20 cannot complete it. The reported
    // position is that of the opening byte: 12 for the count, 13 for "a", 14 for 0x93.
    const std::string broken = "\x03"
                               "a\x93\x20" +
                               std::string(15, '\0');
    EXPECT_EQ(Failure(Res16Entry(6, 1, 0, broken)),
              "Error: string table at position 0: bytes that are not text of code page 932 at "
              "position 14");
    options_.codePage = 12345;
    EXPECT_EQ(Failure(Res16Entry(6, 1, 0, table)), "Error: unknown code page 12345");
}

TEST_F(ConvertAllTypesTest, AFailedConversionLeavesAnExistingTargetAsItWas) {
    const std::string target = Write("out.res", "keep me");
    // Overwriting is allowed here, so it is the failed conversion, a count of 5 with no bytes
    // behind it, that must leave the old target alone.
    EXPECT_THROW(ConvertResFileAllTypes(Write("in.res", Res16Entry(6, 1, 0, "\x05")), target, true,
                                        options_),
                 EResConv);
    EXPECT_EQ(Read(target), "keep me");
    try {
        // Now overwriting is refused and the existing target alone causes the error.
        ConvertResFileAllTypes(Write("in.res", Bitmap16(1, 0, "ab")), target, false, options_);
        ADD_FAILURE() << "no error";
    } catch (const EResConv& error) {
        EXPECT_EQ(error.Message(), "File " + target + " already exists!");
    }
    EXPECT_EQ(Read(target), "keep me");
    // A default-constructed directory_iterator is the end, so the distance is the number of
    // directory entries.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()),
                            std::filesystem::directory_iterator()),
              2); // in.res and out.res, no temporary file
}

} // namespace
} // namespace oriel::test
