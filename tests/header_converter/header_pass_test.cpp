// The header pass: C header lines in, intermediate lines out, blanks exact.
#include "header_converter/header_pass.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

// Pushes C header text through a header pass and compares the whole output string, so every blank
// and line end counts. Intermediate builds a new state, sink and line source for each call, so no
// case can carry an open comment or a pending line into the next one. Most tests are tables of
// input and expected output walked by a loop that names the failing input. A caller that wants to
// see how the pass ended hands in a state, which is only written to, never read.
std::string Intermediate(const std::string& header, ConversionState* stateOut = nullptr) {
    ConversionState state;
    test::StringSink intermediate;
    test::StringLineSource lines(header);
    // The pass is a temporary that is gone at the end of this statement, so the state and the text
    // below are read after it has finished completely.
    HeaderPass(intermediate, state).Run(lines);
    if (stateOut)
        *stateOut = state;
    // The text is copied into a string of its own because the sink ends with this call.
    return std::string(intermediate.Text());
}

// One row of a table. A header may hold several lines joined by "\n", while the expected text is
// the complete output with its "\r\n" line ends.
struct LineCase {
    const char* header;
    const char* intermediate;
};

// Conditions are carried over as text and not evaluated. For "#if defined(A) && defined(B)" only
// the first "defined(" and its ")" go, which leaves "A && defined(B)" behind IFDEF.
TEST(HeaderPass, PreprocessorLines) {
    const LineCase cases[] = {
        {"#include <windows.h>", "{$INCLUDE <windows.h>}\r\n"},
        {"#include \"mylib.h\"", "{$INCLUDE \"mylib.h\"}\r\n"},
        {"#ifndef _SAMPLE_H", "{$IFNDEF _SAMPLE_H}\r\n"},
        {"#ifdef  WIN32", "{$IFDEF WIN32}\r\n"},
        {"#if defined(WIN32)", "{$IFDEF WIN32}\r\n"},
        {"#if defined ( WIN32 )", "{$IFDEF WIN32 }\r\n"},
        {"#if !defined(_WINDOWS)", "{$IFNDEF _WINDOWS}\r\n"},
        {"#if defined(A) && defined(B)", "{$IFDEF A && defined(B)}\r\n"},
        {"#if WINVER >= 0x030a", "{$IFDEF WINVER >= 0x030a}\r\n"},
        {"#elif !defined(_WINDOWS)", "{$ELSE _WINDOWS}\r\n"},
        {"#elif defined(_WINDOWS)", "{$ELSE _WINDOWS}\r\n"},
        {"#elif X > 2", "{$ELSE X > 2}\r\n"},
        {"#else", "{$ELSE}\r\n"},
        {"#else /* not WIN32 */", "{$ELSE /* not WIN32*/}\r\n"},
        {"#elif A /* #else */", "{ #elif A /* #else*/ }\r\n"}, // an "#else" elsewhere: neither
        {"#endif", "{$ENDIF}\r\n"},
        {"#endif /* WIN32 */", "{$ENDIF /* WIN32*/}\r\n"},
        {"  #  define X", "{ # define X }\r\n"}, // the word must start at the "#"
        {"#define STRICT", "{$DEFINE STRICT}\r\n"},
        {"#pragma pack(1)", "{ #pragma pack(1) }\r\n"},
        {"#undef STRICT", "{ #undef STRICT }\r\n"},
        {"int a; #x", "{ int a; #x }\r\n"}, // a "#" anywhere makes a preprocessor line
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Intermediate(c.header), c.intermediate) << "header: " << c.header;
}

// The value ends at the first blank and gets its ";" there, so "FAR PASCAL" becomes "FAR; PASCAL".
// In "0x1FL" the "0x" turns into "$" and the "L" is cut, but the "F" stays as a digit, which gives
// "$1F".
TEST(HeaderPass, Constants) {
    const LineCase cases[] = {
        {"#define MAXNAME 32   /* longest name */",
         "{} Const MAXNAME = 32; {/* longest name*/}\r\n"},
        {"#define SAMPLE_FLAG 0x0100L", "{} Const SAMPLE_FLAG = $0100;\r\n"},
        {"#define RATIO 1.5f", "{} Const RATIO = 1.5;\r\n"},
        {"#define API_ENTRY FAR PASCAL", "{} Const API_ENTRY = FAR; PASCAL\r\n"},
        {"#define TEN 10L", "{} Const TEN = 10;\r\n"},
        {"#define TENUL 10UL",
         "{} Const TENUL = 10UL;\r\n"}, // at most one letter, and not this one
        {"#define TENU 10u", "{} Const TENU = 10;\r\n"},
        {"#define LOWHEX $ffL", "{} Const LOWHEX = $ffL;\r\n"}, // "f" before the "L" is no capital
        {"#define MASK 0xFF", "{} Const MASK = $FF;\r\n"},      // hexadecimal digits stay
        {"#define LMASK 0x1f", "{} Const LMASK = $1f;\r\n"},
        {"#define MASKL 0x1FL", "{} Const MASKL = $1F;\r\n"},
        {"#define BIG 0XABCDUL", "{} Const BIG = $ABCDUL;\r\n"},
        {"#define NAME \"text\"", "{} Const NAME = \"text\";\r\n"},
        {"#define A 1 // one", "{} Const A = 1; {// one}\r\n"},
        {"#define B 2 /* two */ // more", "{} Const B = 2; {/* two*/ // more}\r\n"},
        {"#define C(x) ((x)+1)", "{} Const C(x) = ((x)+1);\r\n"},
        {"#define   SPACED     7", "{} Const SPACED = 7;\r\n"},
        {"#define F 1.0F", "{} Const F = 1.0;\r\n"},
        {"#define NOTSUFFIX LFLAG", "{} Const NOTSUFFIX = LFLAG;\r\n"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Intermediate(c.header), c.intermediate) << "header: " << c.header;
}

// The marks tell where a block comment stands: "{+" opens it, "{-" continues it and "{=" ends it,
// as the three-line case shows. Code is broken after each ";" and a blank follows the break, so
// output that ends in code ends in that blank.
TEST(HeaderPass, CommentsAndCode) {
    const LineCase cases[] = {
        {"// Line comment", "{/// Line comment }\r\n"},
        {"int x; // dropped", "int x;\r\n  "}, // the cut line keeps its blank
        {"/* a comment that\nspans three\nlines */",
         "{+// a comment that }\r\n{-spans three }\r\n{=lines }\r\n"},
        {"/* one line */", "{+// one line*/ }\r\n"},
        {"int x; /* trailing */ int y;", "int x;\r\n  int y;\r\n "},
        {"BOOL FAR PASCAL SetItem(HWND hWnd,   /* window */\nUINT uId, LPRECT lprc);",
         "BOOL FAR PASCAL SetItem(HWND hWnd, {= window }\r\nUINT uId, LPRECT lprc);\r\n "},
        {"typedef struct tagITEM\n{", "typedef struct tagITEM {\r\n "},
        {"int a; int b;", "int a;\r\n int b;\r\n "},
        {"struct X { int a; };", "struct X {\r\n int a;\r\n }\r\n;\r\n "},
        {"int\n\nx;", "int \r\nx;\r\n "}, // an empty header line ends the pending line
        {"\n", "\r\n"},
        {"char\tFAR  *\tlpsz;", "char FAR* lpsz;\r\n "},
        {"LPSTR PTR p; char STR s;", "LPSTR* p;\r\n char* s;\r\n "},
        {"void (*fn)(void);", "void (*fn)(void);\r\n "},
        {"void (*\nfn)(void);", "void ( * fn)(void);\r\n "},
        {"int f(a /* x, y */, b);", "int f(a , b);\r\n "},
        {"int a; /* x */ /* y */", "int a;\r\n  {= y }\r\n"},
        // A line comment inside a running block comment is a line comment; the block goes on.
        {"/* open\n// inside\nclose */", "{+// open }\r\n{/// inside }\r\n{=close }\r\n"},
        {"/* a\n*/", "{+// a }\r\n{= }\r\n"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(Intermediate(c.header), c.intermediate) << "header: " << c.header;
}

// The text is changed in place. Two neighbouring PTR words share the single blank between them and
// both must still be replaced. In "(*a*)" the new blanks go between parenthesis and star, not
// between star and name.
TEST(HeaderPass, SplitPointerWords) {
    ShortString text(" PTR PTR x STR ");
    SplitPointerWords(text);
    EXPECT_EQ(text.Str(), " * * x * ");
    ShortString parentheses("(*a*)");
    SplitPointerWords(parentheses);
    EXPECT_EQ(parentheses.Str(), "( *a* )");
}

TEST(HeaderPass, PreprocessorLineInsideARunningComment) {
    ConversionState state;
    EXPECT_EQ(Intermediate("/* begin\n#define X 1\nend */\nint a;", &state),
              "{+// begin }\r\n{} Const X = 1;\r\n{=end }\r\nint a;\r\n ");
    EXPECT_FALSE(state.InComment);
    EXPECT_EQ(Intermediate("/* open\n#if X", &state), "{+// open }\r\n{$IFDEF X}\r\n");
    EXPECT_TRUE(state.InComment);
}

TEST(HeaderPass, LongLinesAreCutAt255) {
    const std::string name(300, 'a');
    // "int " uses four of the 255 characters, so 251 of the 300 letters are left.
    const std::string expected = name.substr(0, 255 - 4);
    // The ";" lies behind the cut and is lost with the rest, so the output has no line break, only
    // the closing blank.
    EXPECT_EQ(Intermediate("int " + name + ";"), "int " + expected + " ");
}

} // namespace
} // namespace oriel
