// The type table and the Pascal type written for a C type text.
#include "header_converter/pascal_type_writer.h"
#include "header_converter/type_map.h"
#include "header_converter/type_text.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

class PascalTypeWriterTest : public testing::Test {
protected:
    void SetUp() override { TypeMap().Reset(); }
    void TearDown() override { TypeMap().Reset(); }

    static std::string Written(const char* type, bool dropLastWord) {
        ShortString text(type);
        test::StringSink unit;
        WritePascalType(text, dropLastWord, unit);
        return std::string(unit.Text());
    }

    // As the callers prepare a type text: clean, upper case, strip, write.
    static std::string Prepared(const char* type) {
        ShortString text(type);
        NormalizeText(text);
        UpperCaseText(text);
        StripModifierWords(text);
        return Written(text.Str().c_str(), false);
    }
};

TEST_F(PascalTypeWriterTest, DefaultRowsHoldTheTable) {
    EXPECT_EQ(TypeMap().Row(1).CName, "INT");
    EXPECT_EQ(TypeMap().Row(1).PascalName, "Integer");
    EXPECT_EQ(TypeMap().Row(23).CName, "LONG DOUBLE");
    EXPECT_TRUE(TypeMap().Row(24).CName.Empty());
    EXPECT_EQ(TypeMap().Row(62).PascalName, "TPolygonHeader");
    EXPECT_EQ(TypeMap().Row(99).CName, "DDEAACK");
    EXPECT_EQ(TypeMap().Row(101).CName, "KANJISTRUCT");
    for (int row = 102; row <= TypeMapRowCount; ++row)
        EXPECT_TRUE(TypeMap().Row(row).CName.Empty() && TypeMap().Row(row).PascalName.Empty())
            << row;
    EXPECT_EQ(TypeMap().FirstFreeRow(), 24);
}

TEST_F(PascalTypeWriterTest, RowsAreCutTo31Characters) {
    TypeMap().SetRow(102, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                     "TAbcdefghijklmnopqrstuvwxyz0123456789");
    EXPECT_EQ(TypeMap().Row(102).CName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
    EXPECT_EQ(TypeMap().Row(102).PascalName, "TAbcdefghijklmnopqrstuvwxyz0123");
}

TEST_F(PascalTypeWriterTest, FreeRowsNeverMatch) {
    TypeMap().SetRow(24, "", "Oops");
    EXPECT_EQ(TypeMap().Find(""), 0);
    EXPECT_EQ(Written("", false), "Integer");
}

struct TypeCase {
    const char* text;
    bool dropLastWord;
    const char* expected;
};

TEST_F(PascalTypeWriterTest, WritesThePascalTypeForEachRule) {
    const TypeCase cases[] = {
        {"UINT", false, "Word"},
        {"UNSIGNED LONG", false, "LongInt"},
        {"", false, "Integer"},
        {"   ", false, "Integer"},
        {"CHAR *", false, "PChar"},  // blank before the final star goes, row 17
        {"INT*", false, "PInteger"}, // star rule, row 1
        {"RECT*", false, "PRECT"},   // star rule, no row
        {"TRECT*", false, "PRect"},  // star rule, leading "T" dropped
        {"CHAR**", false, "PPChar"}, // one star at a time: row 17's name keeps its "P"
        {"TRECT **", false, "PTRECT*"},
        {"LPRECT", false, "PRECT"},
        {"PINT", false, "PInteger"},
        {"NPSTR", false, "PSTR"},
        {"LPSTR", false, "PChar"}, // the row matches before any prefix rule
        {"LPHANDLE", false, "PHandle"},
        {"PPOINT", false, "PPOINT"}, // "P" + "POINT": no row
        {"P", false, "P"},
        {"HWND", false, "HWND"},
        {"LONG DOUBLE", true, "Extended"},
        {"DECLSPEC HWND", true, "DECLSPEC"}, // the last word goes, the rest stands
        {"DECLSPEC INT", true, "DECLSPEC"},
        {"A B LPSTR", true, "A B"},
        {"UNSIGNED SHORT XX", true, "Word"}, // the rest is looked up again
        {"LPX Y", true, "PX Y"},             // the prefix rule comes before the last word
        {"HWND", true, "HWND"},              // one word: written unchanged
        {"DECLSPEC HWND", false, "DECLSPEC HWND"},
    };
    for (const TypeCase& c : cases)
        EXPECT_EQ(Written(c.text, c.dropLastWord), c.expected)
            << "text: \"" << c.text << "\" dropLastWord " << c.dropLastWord;
}

TEST_F(PascalTypeWriterTest, PreparedTypeTexts) {
    EXPECT_EQ(Prepared("unsigned  long"), "LongInt");
    EXPECT_EQ(Prepared("char FAR *"), "PChar");
    EXPECT_EQ(Prepared("const char far*"), "PCONST CHAR");
    EXPECT_EQ(Prepared("struct tagPOINT FAR *"), "PTAGPOINT");
    EXPECT_EQ(Prepared("unsigned char huge*"), "PByte");
    EXPECT_EQ(Prepared("void far *"), "Pointer");
}

TEST_F(PascalTypeWriterTest, UserRowsTakePart) {
    TypeMap().SetRow(102, "HWND", "HWnd");
    EXPECT_EQ(Written("HWND", false), "HWnd");
    EXPECT_EQ(Written("LPHWND", false), "PHWnd"); // the leading "H" is not a "T"
    EXPECT_EQ(Written("HWND*", false), "PHWnd");
    TypeMap().SetRow(24, "INT", "LongInt"); // row 1 still comes first
    EXPECT_EQ(Written("INT", false), "Integer");
}

struct PrefixCase {
    const char* text;
    const char* written;
    const char* left;
};

TEST_F(PascalTypeWriterTest, ParamPrefixes) {
    const PrefixCase cases[] = {
        {"const char FAR*lpsz", "Const ", "char FAR*lpsz"},
        {"int & n", "var ", "int n"},
        {"char const*p", "Const ", "char*p"}, // "const*": the star stays
        {"RECT &r", "var ", "RECT r"},
        {"  int  x ", "", "int x"},         // cleaned in every case
        {"CONST int x", "", "CONST int x"}, // only lower case counts
        {"myconst x", "Const ", "my x"},
        {"const&x", "var ", "constx"}, // "const" needs a blank or star after it
    };
    for (const PrefixCase& c : cases) {
        ShortString text(c.text);
        test::StringSink unit;
        WriteParamPrefix(text, unit);
        EXPECT_EQ(unit.Text(), c.written) << "text: \"" << c.text << "\"";
        EXPECT_EQ(text.Str(), c.left) << "text: \"" << c.text << "\"";
    }
}

} // namespace
} // namespace oriel
