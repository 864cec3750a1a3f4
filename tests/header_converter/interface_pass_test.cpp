// The interface pass: intermediate lines in, interface declarations out, blanks exact.
#include "header_converter/interface_pass.h"
#include "header_converter/type_map.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

// Feeds intermediate lines to an interface pass and compares the complete declarations it writes.
// The pass and its prototype translator share one sink and one conversion state, so whatever
// either writes lands in a single text in the order of the input. A caller may pass its own state
// to look at the counter for anonymous types or to set it beforehand; otherwise each call starts
// from a new one. The tests go from single lines over aliases and records to enumerations, and the
// fixture puts the type table back before each of them.
std::string Interface(const std::string& intermediate, ConversionState* state = nullptr) {
    ConversionState ownState;
    // A state handed in is used directly and not copied, so its counter goes on from one call to
    // the next.
    ConversionState& used = state ? *state : ownState;
    test::StringSink unit;
    test::StringLineSource lines(intermediate);
    // The translator comes first because the pass takes it as an argument. It gets no export
    // table, which these tests do not need.
    PrototypeTranslator prototypes(PrototypeTarget{unit, false, "DLL"}, used);
    InterfacePass(lines, unit, used, prototypes).Run();
    return std::string(unit.Text());
}

using test::Lines;

// The type table outlives a single test, so it is reset before each one; rows set elsewhere would
// otherwise change the type names expected here.
class InterfacePassTest : public testing::Test {
protected:
    void SetUp() override { TypeMap().Reset(); }
};

// Blanks in front of a line go, and a line of blanks becomes an empty one. Constants lose their
// "{} " mark, and double quotes around a text become single ones.
TEST_F(InterfacePassTest, CopiesDirectivesAndCommentsAndWritesConstants) {
    EXPECT_EQ(Interface(Lines({"{$IFDEF WIN32}", "{/// note }", "   ",
                               "{} Const MAXNAME = 32; {/* longest name*/}",
                               "{} Const VERSION = \"1.0\";", "{} Const API_ENTRY = FAR; PASCAL",
                               "{} Const NOSEMI = 1", "  {$ENDIF}"})),
              Lines({"{$IFDEF WIN32}", "{/// note }", "", "Const MAXNAME = 32; {/* longest name*/}",
                     "Const VERSION = '1.0';", "Const API_ENTRY = FAR PASCAL;", "Const NOSEMI = 1",
                     "{$ENDIF}"}));
}

// The ";" moves behind the word that follows it, but stays in front of a comment: "1;  X {c}"
// becomes "1  X; {c}" with both inner blanks kept. A text without ";" gets none.
TEST_F(InterfacePassTest, ConstantRule) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Const A = 1;", "Const A = 1;"},
        {"Const A = FAR; PASCAL", "Const A = FAR PASCAL;"},
        {"Const A = 1; {c}", "Const A = 1; {c}"},
        {"Const A = 1;  X {c}", "Const A = 1  X; {c}"},
        {"Const A = 1", "Const A = 1"},
        {"Const A = ;", "Const A =;"},
    };
    for (const Case& c : cases) {
        // The rule changes its argument in place, so every case works on a copy of its own.
        ShortString text(c.text);
        ApplyConstantRule(text);
        EXPECT_EQ(text.Str(), c.expected) << c.text;
    }
}

// "char FAR*LPNAME" shows that the star splits type and name without a blank. A structure alias
// writes an empty line first, and a typedef with no name to declare is kept only as a comment.
TEST_F(InterfacePassTest, TypeAliases) {
    EXPECT_EQ(
        Interface(Lines({"typedef unsigned int UINT16;", "typedef char FAR*LPNAME;",
                         "typedef struct tagNODE NODE;", "typedef int", "typedef HWND HWIN; {= c }",
                         "typedef unsigned long (FAR PASCAL *PROC)(int);"})),
        Lines({"Type UINT16 = Word;", "Type LPNAME = PChar;", "", "Type NODE = tagNODE;",
               "{{{ typedef int }", "Type HWIN = HWND;{ {= c } }",
               "Type  = UNSIGNED LONG (*PROC)(INT);"}));
}

// The indentation follows the length of the name: "Type tagITEM = " has 15 characters, so "end"
// stands under "record" at 15 and the fields at 17. An array size n becomes the range 0..n-1. The
// "ITEM;" after the brace adds nothing, since the record already bears its tag.
TEST_F(InterfacePassTest, Structure) {
    EXPECT_EQ(
        Interface(Lines({"typedef struct tagITEM {", "int nId;", "char szName[MAXNAME];",
                         "LPSTR lpszNote;", "DWORD dwFlags, dwSize;", "}", "ITEM;"})),
        Lines({"", "Type tagITEM = record", "                 nId: Integer;",
               "                 szName: Array[0..MAXNAME-1] of Char;",
               "                 lpszNote: PChar;", "                 dwFlags, dwSize: LongInt;",
               "               end {tagITEM};"}));
}

// Each field becomes a variant of its own, numbered from 1 and put in parentheses. "case" stands
// two columns further in than "end", and the variants one more.
TEST_F(InterfacePassTest, Union) {
    EXPECT_EQ(
        Interface(Lines({"typedef union tagVALUE {", "long lValue;", "double dValue;", "}"})),
        Lines({"", "Type tagVALUE = record", "                  case Word of",
               "                   1: (lValue: LongInt;);",
               "                   2: (dValue: Double;);", "                end {tagVALUE};"}));
    // A comment line between the variants is copied and not counted.
    EXPECT_EQ(Interface(Lines({"typedef union tagV {", "long l;", "{= second }", "char c;", "}"})),
              Lines({"", "Type tagV = record", "              case Word of",
                     "               1: (l: LongInt;);", "{= second }",
                     "               2: (c: Char;);", "            end {tagV};"}));
}

TEST_F(InterfacePassTest, AnonymousRecordsAndEnumerationsShareTheCounter) {
    ConversionState state;
    EXPECT_EQ(Interface(Lines({"typedef struct {", "int a;", "} A;", "typedef enum {", "X }",
                               "struct {", "}"}),
                        &state),
              Lines({"", "Type _1 = record", "            a: Integer;", "          end {_1};",
                     "Type _2 = (X  );", "", "Type _3 = record", "          end {_3};"}));
    // The counter holds the last number given out, not the next one, so setting it to 9 below
    // yields "_10".
    EXPECT_EQ(state.AnonCounter, 3);

    // A two-digit number widens the indentation of the enumerators after the first.
    state.AnonCounter = 9;
    // "Type _10 = (" has 12 characters, one more than with a single digit, and "B" must line up
    // under "A".
    EXPECT_EQ(Interface(Lines({"enum {", "A, B }", "x"}), &state),
              Lines({"Type _10 = (A, ", "            B  );"}));
}

// The opening brace may come lines after the tag, with empty lines between. While the pass looks
// for it, other lines are used up, which is why "int a;" leaves no field in the last case.
TEST_F(InterfacePassTest, RecordForms) {
    // The tag alone on its line, the body on the next ones.
    EXPECT_EQ(Interface(Lines(
                  {"struct tagPT ", "", "{", "int x, y;", "int far *p;", "char a[2][3];", "};"})),
              Lines({"", "Type tagPT = record", "               x, y: Integer;",
                     "               p: PInteger;",
                     "               a: Array[0..2-1] of: Array[0..3-1] of Char;",
                     "             end {tagPT};"}));
    // A comment and a constant inside the body; a brace line ends the field loop only by its "}".
    EXPECT_EQ(Interface(Lines({"struct S {", "{/// note }", "int a;", "{} Const K = \"k\";",
                               "int b;", "} s;"})),
              Lines({"", "Type S = record", "{/// note }", "           a: Integer;",
                     "Const K = \"k\";", "           b: Integer;", "         end {S};"}));
    // A "{" that never comes closes the record at once.
    EXPECT_EQ(Interface(Lines({"struct tagLOST", "int a;"})),
              Lines({"", "Type tagLOST = record", "               end {tagLOST};"}));
}

// In "struct N" the fields are indented by 11, so the "union {" line and the field after it
// together put "a" at column 22. In "int ab" the "b" stands where a ";" is expected and is cut
// off, which leaves the name "a".
TEST_F(InterfacePassTest, FieldLineQuirks) {
    // A nested "union {" writes its indentation and nothing more; the next field follows on.
    EXPECT_EQ(
        Interface(Lines({"struct N {", "union {", "int a;", "} u;", "}"})),
        Lines({"", "Type N = record", "                      a: Integer;", "         end {N};"}));
    // A field line without ";" loses its last character; one that ends in "*" has no name.
    EXPECT_EQ(Interface(Lines({"struct Q {", "int ab", "char*", "}"})),
              Lines({"", "Type Q = record", "           a: Integer;", "           : PChar;",
                     "         end {Q};"}));
}

// The first enumerator stays on the "Type" line and the others line up below it, 11 columns in for
// "_1". A value survives only as a comment, as in "GREEN {= 2}".
TEST_F(InterfacePassTest, Enumerations) {
    EXPECT_EQ(Interface(Lines({"typedef enum {", "RED, GREEN = 2, BLUE }", "x"})),
              Lines({"Type _1 = (RED, ", "           GREEN {= 2}, ", "           BLUE  );"}));
    EXPECT_EQ(Interface(Lines({"enum tagMODE {", "MODE_A = 1, MODE_B, MODE_C }", "x"})),
              Lines({"Type tagMODE = (MODE_A {= 1}, ", "                MODE_B, ",
                     "                MODE_C  );"}));
    // With the brace on a line of its own, the text behind it goes into a comment after the
    // closing parenthesis.
    EXPECT_EQ(Interface(Lines({"typedef enum tagC {", "ONE,", "TWO", "} COLOR;", "x"})),
              Lines({"Type tagC = (ONE, ", "             TWO ){ COLOR;};"}));
    // The empty place between two commas still counts as an entry and gets its own line.
    EXPECT_EQ(Interface(Lines({"enum E {", "A,, B", "};", "x"})),
              Lines({"Type E = (A, ", "          , ", "          B );"}));
}

// The result is the empty string: dropped lines do not even leave an empty line behind.
TEST_F(InterfacePassTest, OtherLinesAreDropped) {
    EXPECT_EQ(Interface(Lines({"int x;", "}", "ITEM;", "extern char buffer[10];"})), "");
}

} // namespace
} // namespace oriel
