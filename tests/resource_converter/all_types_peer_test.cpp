// Conversions of every resource type judged by real peers: wrc compiles one script into a
// 16-bit file (our input) and into a 32-bit file (what our output must equal entry by entry),
// and windres must read every entry of our output and give its texts back as written.
#include "conversion_fixture.h"
#include "res16_builder.h"

#include "resource_converter/convert_all_types.h"
#include "support/peer.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

const char* const Wrc = "/usr/lib/wine/wrc";
const char* const Windres = "i686-w64-mingw32-windres";

std::uint32_t LongAt(const std::string& bytes, std::size_t p) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value * 256 + static_cast<unsigned char>(bytes[p + i]);
    return value;
}

// The entries of a 32-bit resource file, each its header and data bytes (without the zero
// bytes that align the next entry).
std::vector<std::string> Entries32(const std::string& file) {
    std::vector<std::string> entries;
    std::size_t p = 0;
    while (p + 8 <= file.size()) {
        const std::uint32_t dataSize = LongAt(file, p);
        const std::uint32_t headerSize = LongAt(file, p + 4);
        entries.push_back(file.substr(p, headerSize + dataSize));
        p = (p + headerSize + dataSize + 3) / 4 * 4;
    }
    return entries;
}

// A 1 x 1 image of 32 bits per pixel as icon and cursor files hold it.
std::string IconImage() {
    std::string image;
    PutLong(image, 40);
    PutLong(image, 1);
    PutLong(image, 2);
    PutWord(image, 1);
    PutWord(image, 32);
    for (const std::uint32_t field : {0u, 8u, 0u, 0u, 0u, 0u})
        PutLong(image, field);
    return image + Hex("11223344 00000000");
}

// An icon file with two images, or a cursor file with one and its hot spot.
std::string IconFile(bool cursor) {
    const std::string image = IconImage();
    const int count = cursor ? 1 : 2;
    std::string file;
    PutWord(file, 0);
    PutWord(file, cursor ? 2 : 1);
    PutWord(file, static_cast<std::uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        file += Hex("01010000");
        PutWord(file, cursor ? 3 : 1);
        PutWord(file, cursor ? 4 : 32);
        PutLong(file, static_cast<std::uint32_t>(image.size()));
        PutLong(file, static_cast<std::uint32_t>(6 + 16 * count + image.size() * i));
    }
    for (int i = 0; i < count; ++i)
        file += image;
    return file;
}

// A font file of the version 2 layout: the 118-byte header and the face name.
std::string FontFile() {
    std::string file(118, '\0');
    file[0] = 0x00;
    file[1] = 0x02;
    file.replace(6, 8, "(c) none");
    file[68] = 10;   // points
    file[105] = 118; // offset of the face name
    return file + std::string("Tiny\0", 5) + std::string(8, '\0');
}

class AllTypesPeerTest : public ConversionTest {
protected:
    void SetUp() override {
        ConversionTest::SetUp();
        ORIEL_REQUIRE_PEER(Wrc, "wine64-tools");
        options_.note = [this](const std::string& text) { notes_.push_back(text); };
    }

    void Compile(const std::string& name, const std::string& script) {
        Write(name + ".rc", script);
        for (const std::string mode : {"-m16 -O res16 -o ", "-O res -o "}) {
            const std::string out = Path(name + (mode[1] == 'm' ? ".16.res" : ".32.res"));
            const ProgramRun run = RunShell(std::string(Wrc) + " " + mode + ShellQuoted(out) + " " +
                                                ShellQuoted(Path(name + ".rc")),
                                            dir_.Path().string());
            ASSERT_EQ(run.status, 0) << run.err;
        }
    }

    // Converts NAME.16.res and expects wrc's NAME.32.res, entry by entry.
    void ExpectConversionEqualsWrc(const std::string& name, int codePage = 1252) {
        options_.codePage = codePage;
        ConvertResFileAllTypes(Path(name + ".16.res"), Path(name + ".out.res"), true, options_);
        EXPECT_EQ(Entries32(Read(Path(name + ".out.res"))),
                  Entries32(Read(Path(name + ".32.res"))));
    }

    // windres's reading of a 32-bit resource file as a script.
    std::string Decompile(const std::string& res) {
        const ProgramRun run = RunShell(std::string(Windres) + " -i " + ShellQuoted(res) +
                                        " -O rc -o " + ShellQuoted(res + ".rc"));
        if (run.status != 0)
            return "windres refused " + res + ": " + run.err;
        return Read(res + ".rc");
    }

    AllTypesOptions options_;
    std::vector<std::string> notes_;
};

// Texts above 127 include the 1252 bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D).
// The RC data holds numbers only: under a code page pragma wrc writes RC data strings as
// UTF-16 for a 32-bit target, which the data of a 16-bit file cannot tell.
const char* const TextsScript = "#pragma code_page(1252)\n"
                                "1 MENU\n"
                                "BEGIN\n"
                                "  POPUP \"&File \xe9\"\n"
                                "  BEGIN\n"
                                "    MENUITEM \"&Open\\tCtrl+O\", 101\n"
                                "    MENUITEM SEPARATOR\n"
                                "    POPUP \"&Recent\"\n"
                                "    BEGIN\n"
                                "      MENUITEM \"One \x80\", 111, CHECKED\n"
                                "    END\n"
                                "    MENUITEM \"E&xit\", 102, GRAYED\n"
                                "  END\n"
                                "  POPUP \"&Help\"\n"
                                "  BEGIN\n"
                                "    MENUITEM \"&About\", 103, MENUBARBREAK\n"
                                "  END\n"
                                "END\n"
                                "EDITING MENU\n"
                                "BEGIN\n"
                                "  MENUITEM \"Cu&t\", 201\n"
                                "END\n"
                                "STRINGTABLE\n"
                                "BEGIN\n"
                                "  1 \"Hello\"\n"
                                "  2 \"Caf\xe9 \x80uro \x81\x8d\x8f\x90\x9d \xff\"\n"
                                "  17 \"x\"\n"
                                "  65535 \"last\"\n"
                                "END\n"
                                "2 ACCELERATORS\n"
                                "BEGIN\n"
                                "  \"^C\", 201\n"
                                "  0x70, 202, VIRTKEY, SHIFT, CONTROL\n"
                                "  \"a\", 203, ASCII, NOINVERT\n"
                                "END\n"
                                "5 RCDATA { 0x6261, 0x1234 }\n"
                                "BLOB RCDATA DISCARDABLE { 1, 2, 3L }\n";

TEST_F(AllTypesPeerTest, MenusStringTablesAcceleratorsAndDataEqualWrcsOwn32BitCompile) {
    Compile("texts", TextsScript);
    ExpectConversionEqualsWrc("texts");
    EXPECT_EQ(notes_, std::vector<std::string>());

    ORIEL_REQUIRE_PEER(Windres, "binutils-mingw-w64-i686");
    EXPECT_EQ(Decompile(Path("texts.out.res")), Decompile(Path("texts.32.res")));
    const std::string script = Decompile(Path("texts.out.res"));
    for (const char* text :
         {"\"&Open\\tCtrl+O\", 101", "\"E&xit\", 102, GRAYED", "POPUP \"&Recent\"", "1, \"Hello\"",
          "65535, \"last\"", "202, VIRTKEY, SHIFT, CONTROL"})
        EXPECT_NE(script.find(text), std::string::npos) << text << " in\n" << script;
}

// wrc aligns a 16-bit version block to the file's offsets rather than to the block's start;
// as the first entry of the file (data at offset 12) both are the same.
TEST_F(AllTypesPeerTest, VersionInformationEqualsWrcsOwn32BitCompile) {
    Compile("version", "#pragma code_page(1252)\n"
                       "1 VERSIONINFO\n"
                       "FILEVERSION 1,2,3,4\n"
                       "PRODUCTVERSION 5,6,7,8\n"
                       "FILEFLAGSMASK 0x3f\n"
                       "FILEOS 0x10001\n"
                       "BEGIN\n"
                       "  BLOCK \"StringFileInfo\"\n"
                       "  BEGIN\n"
                       "    BLOCK \"040904E4\"\n"
                       "    BEGIN\n"
                       "      VALUE \"CompanyName\", \"Oriel\\0\"\n"
                       "      VALUE \"FileDescription\", \"Caf\xe9 \x80\"\n"
                       "      VALUE \"Comments\", \"\"\n"
                       "      VALUE \"LegalCopyright\", \"(c) 1995\"\n"
                       "    END\n"
                       "  END\n"
                       "  BLOCK \"VarFileInfo\"\n"
                       "  BEGIN\n"
                       "    VALUE \"Translation\", 0x409, 1252, 0x407, 850\n"
                       "  END\n"
                       "END\n");
    ExpectConversionEqualsWrc("version");

    ORIEL_REQUIRE_PEER(Windres, "binutils-mingw-w64-i686");
    const std::string script = Decompile(Path("version.out.res"));
    EXPECT_EQ(script, Decompile(Path("version.32.res")));
    EXPECT_NE(script.find("VALUE \"Translation\", 0x409, 1252, 0x407, 850"), std::string::npos)
        << script;
    EXPECT_NE(script.find("VALUE \"LegalCopyright\", \"(c) 1995\""), std::string::npos) << script;
}

TEST_F(AllTypesPeerTest, IconsCursorsTheirGroupsAndFontsAreCopiedAsWrcWritesThem) {
    Write("two.ico", IconFile(false));
    Write("arrow.cur", IconFile(true));
    Write("tiny.fnt", FontFile());
    Compile("images", "1 ICON \"two.ico\"\n"
                      "APP ICON DISCARDABLE \"two.ico\"\n"
                      "ARROW CURSOR \"arrow.cur\"\n"
                      "5 FONT \"tiny.fnt\"\n");
    ExpectConversionEqualsWrc("images");
    EXPECT_EQ(notes_, std::vector<std::string>());

    ORIEL_REQUIRE_PEER(Windres, "binutils-mingw-w64-i686");
    EXPECT_EQ(Decompile(Path("images.out.res")), Decompile(Path("images.32.res")));
}

TEST_F(AllTypesPeerTest, DoubleByteTextsOfCodePage932EqualWrcsOwn32BitCompile) {
    // "Nihon" in kanji, a half-width katakana and plain letters
    Compile("japanese", "#pragma code_page(932)\n"
                        "STRINGTABLE\nBEGIN\n  1 \"\x93\xfa\x96\x7b \xb1 abc\"\nEND\n"
                        "1 MENU\nBEGIN\n  MENUITEM \"\x93\xfa\x96\x7b\", 1\nEND\n");
    ExpectConversionEqualsWrc("japanese", 932);
}

// wrc writes the header of each 16-bit dialog twice, the first time with a data size of 4, so
// that the first copy swallows the start of the second; the test drops the first copies.
TEST_F(AllTypesPeerTest, DialogsWithEveryPredefinedClassEqualWrcsOwn32BitCompile) {
    Compile("dialog", "#pragma code_page(1252)\n"
                      "7 DIALOG 10, 20, 200, 100\n"
                      "STYLE 0x80C80040\n"
                      "CAPTION \"Caf\xe9\"\n"
                      "FONT 8, \"MS Sans Serif\"\n"
                      "MENU 3\n"
                      "CLASS \"MYDLG\"\n"
                      "BEGIN\n"
                      "  DEFPUSHBUTTON \"OK\", 1, 5, 5, 40, 14\n"
                      "  EDITTEXT 2, 5, 25, 40, 14\n"
                      "  LTEXT \"Label \x80\", 3, 5, 45, 40, 8\n"
                      "  LISTBOX 4, 50, 5, 40, 40\n"
                      "  SCROLLBAR 5, 50, 50, 40, 8\n"
                      "  COMBOBOX 6, 100, 5, 40, 40\n"
                      "  CONTROL \"Cust\", 7, \"MyCtrl\", 0x50000000, 1, 2, 3, 4\n"
                      "  ICON 9, 8, 100, 50, 20, 20\n"
                      "END\n"
                      "EDIT DIALOG 0, 0, 50, 20\n"
                      "STYLE 0x80C80000\n"
                      "MENU EDITING\n"
                      "BEGIN\n"
                      "  CONTROL \"A\", 1, \"Button\", 0x50010000, 1, 1, 9, 9\n"
                      "END\n");
    const std::string wrc16 = Read(Path("dialog.16.res"));
    ASSERT_EQ(wrc16.substr(0, 12), Hex("FF0500 FF0700 3010 04000000"));
    // The first dialog's real header starts at 12 and its data at 24.
    const std::uint32_t firstSize = LongAt(wrc16, 20);
    const std::string firstData = wrc16.substr(24, firstSize);
    std::string rest = wrc16.substr(24 + firstSize);
    ASSERT_EQ(rest.substr(0, 3), Hex("FF0500"));
    const std::size_t realHeader = rest.find(Hex("FF0500") + "EDIT", 1);
    ASSERT_NE(realHeader, std::string::npos);
    rest = rest.substr(realHeader);
    Write("dialog.16.res", Res16Entry(5, 7, 0x1030, firstData) + rest);
    ExpectConversionEqualsWrc("dialog");

    ORIEL_REQUIRE_PEER(Windres, "binutils-mingw-w64-i686");
    const std::string script = Decompile(Path("dialog.out.res"));
    EXPECT_EQ(script, Decompile(Path("dialog.32.res")));
    EXPECT_NE(script.find("CONTROL \"Cust\", 7, \"MyCtrl\""), std::string::npos) << script;
}

} // namespace
} // namespace oriel::test
