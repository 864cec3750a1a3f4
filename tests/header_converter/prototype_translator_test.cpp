// Prototypes: the interface heading, the implementation heading with its external clause, and
// the procedural variable of an explicit unit.
#include "header_converter/export_table.h"
#include "header_converter/implementation_pass.h"
#include "header_converter/implementation_texts.h"
#include "header_converter/interface_pass.h"
#include "header_converter/type_map.h"
#include "support/temp_directory.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

using test::Lines;

// Sends the same intermediate text through the interface pass and the implementation pass and
// compares both units, and for an explicit unit the list of names as well. Translate lets each
// pass translate every prototype by itself, while TranslateOnce keeps the implementation texts in
// a file during the first pass and hands them to the second. The last test holds the two ways
// against each other. This small definition supplies the export numbers, so only Foo, Bar and
// GetValue can get an index.
const char* const Definitions =
    "LIBRARY DLL\r\nEXPORTS\r\n    FOO @1\r\n    BAR @2\r\n    GETVALUE @3\r\n";

// The results of one conversion. The name list is filled only by Translate for an explicit unit
// and is empty otherwise.
struct Translated {
    std::string interface;
    std::string implementation;
    std::string nameList;
};

// Runs the two passes one after the other on one state and one export table. The table has to
// outlive both translators, since they are given its address.
Translated Translate(const std::string& intermediate, bool explicitUnit) {
    Translated result;
    ConversionState state;
    state.DefAvailable = !explicitUnit;
    test::StringLineSource definition(Definitions);
    const ExportTable exports(definition, "");
    test::StringSink interfaceUnit, implementationUnit, nameList;
    {
        test::StringLineSource lines(intermediate);
        // Only this first translator receives the name list. If the second had it too, names could
        // be entered twice.
        PrototypeTranslator prototypes(PrototypeTarget{interfaceUnit, explicitUnit, "DLL", &exports,
                                                       explicitUnit ? &nameList : nullptr},
                                       state);
        InterfacePass(lines, interfaceUnit, state, prototypes).Run();
    }
    {
        // The first pass has read its source to the end, so the second needs a new one over the
        // same text.
        test::StringLineSource lines(intermediate);
        PrototypeTranslator prototypes(
            PrototypeTarget{implementationUnit, explicitUnit, "DLL", &exports}, state);
        // The pass is told about the explicit unit separately from its translator, and both must
        // get the same value.
        ImplementationPass(lines, implementationUnit, explicitUnit, prototypes).Run();
    }
    result.interface = interfaceUnit.Text();
    result.implementation = implementationUnit.Text();
    result.nameList = nameList.Text();
    return result;
}

// Both passes as a conversion runs them: each routine translated once, its implementation text
// kept in a file between the passes.
Translated TranslateOnce(const std::string& intermediate) {
    Translated result;
    ConversionState state;
    test::StringLineSource definition(Definitions);
    const ExportTable exports(definition, "");
    // Declared before the kept texts and therefore destroyed after them, so the directory is still
    // there as long as the object that works on a file in it.
    test::TempDirectory work("kept-texts");
    ImplementationTexts kept(ShortString(work.File("KEPT.$I$")));
    test::StringSink interfaceUnit, implementationUnit;
    // Both translators get the same kept texts: this one puts them in while it writes the
    // interface, the one below takes them out. The two null pointers only fill the fields in
    // between.
    PrototypeTranslator prototypes(
        PrototypeTarget{interfaceUnit, false, "DLL", &exports, nullptr, nullptr, &kept}, state);
    {
        test::StringLineSource lines(intermediate);
        InterfacePass(lines, interfaceUnit, state, prototypes).Run();
    }
    // Must come before the implementation pass. Both passes run in one thread here, so a reader
    // that waited for further text would wait for ever, with nobody left to write it.
    kept.FinishWriting();
    PrototypeTranslator implementation(
        PrototypeTarget{implementationUnit, false, "DLL", &exports, nullptr, nullptr, &kept},
        state);
    {
        // The second pass must see the same lines in the same order, because the kept texts are
        // found by line number.
        test::StringLineSource lines(intermediate);
        ImplementationPass(lines, implementationUnit, false, implementation).Run();
    }
    result.interface = interfaceUnit.Text();
    result.implementation = implementationUnit.Text();
    return result;
}

class PrototypeTest : public testing::Test {
protected:
    // Parameter and result types are looked up in the shared type table, so each test starts from
    // its default rows.
    void SetUp() override { TypeMap().Reset(); }
};

// The expected texts are strings of their own because Lines puts them together at run time; the
// input is a plain literal.
struct ProtoCase {
    const char* intermediate;
    std::string interface;
    std::string implementation;
};

// The two headings agree up to the end: "cdecl" appears only in the interface, the external clause
// only in the implementation. Export names match without regard to case, so Foo finds FOO and gets
// index 1, while NoArgs is not in the table and gets no index. A parameter without a name is
// called after its place, so "..." in second place becomes "_2". Further parameters line up behind
// the parenthesis, 13 columns in for "function Foo(".
TEST_F(PrototypeTest, ImplicitUnitDeclarations) {
    const ProtoCase cases[] = {
        {"int FAR PASCAL Foo(HWND hWnd, LPSTR lpszText, const char FAR*lpcsz);",
         Lines({"", "function Foo(hWnd: HWND; ", "             lpszText: PChar; ",
                "             Const lpcsz: PChar): Integer; "}),
         Lines({"", "function Foo(hWnd: HWND; ", "             lpszText: PChar; ",
                "             Const lpcsz: PChar): Integer; external 'DLL' index 1;"})},
        {"void FAR PASCAL Bar(void);", Lines({"", "procedure Bar; "}),
         Lines({"", "procedure Bar; external 'DLL' index 2;"})},
        {"LONG GetValue(int FAR*lpn, WORD w);",
         Lines({"", "function GetValue(lpn: PInteger; ",
                "                  w: Word): LongInt cdecl; "}),
         Lines({"", "function GetValue(lpn: PInteger; ",
                "                  w: Word): LongInt; external 'DLL' index 3;"})},
        {"int FAR PASCAL NoArgs();", Lines({"", "function NoArgs: Integer; "}),
         Lines({"", "function NoArgs: Integer; external 'DLL';"})},
        {"HANDLE FAR PASCAL OpenIt(LPCSTR lpszName, int & nMode);",
         Lines({"", "function OpenIt(lpszName: PCSTR; ",
                "                var nMode: Integer): THandle; "}),
         Lines({"", "function OpenIt(lpszName: PCSTR; ",
                "                var nMode: Integer): THandle; external 'DLL';"})},
        {"void CALLBACK Proc(VOID);", Lines({"", "procedure Proc(_1: VOID) cdecl; "}),
         Lines({"", "procedure Proc(_1: VOID); external 'DLL';"})},
        {"LPVOID FAR PASCAL GetBuffer(DWORD cb);", Lines({"", "function GetBuffer(cb: LongInt); "}),
         Lines({"", "function GetBuffer(cb: LongInt); external 'DLL';"})},
        {"Answer(int);", Lines({"", "function Answer(_1: Integer): Integer cdecl; "}),
         Lines({"", "function Answer(_1: Integer): Integer; external 'DLL';"})},
        {"DECLSPEC HWND WINAPI Make(void);", Lines({"", "function Make: DECLSPEC; "}),
         Lines({"", "function Make: DECLSPEC; external 'DLL';"})},
        {"char far * far pascal Name(int i, ...);",
         Lines({"", "function Name(i: Integer; ", "              _2: ...): PChar; "}),
         Lines(
             {"", "function Name(i: Integer; ", "              _2: ...): PChar; external 'DLL';"})},
    };
    for (const ProtoCase& c : cases) {
        const Translated t = Translate(c.intermediate, false);
        EXPECT_EQ(t.interface, c.interface) << c.intermediate;
        EXPECT_EQ(t.implementation, c.implementation) << c.intermediate;
    }
}

// The comment after the first comma gets a line of its own at the indentation of the parameters
// and is not taken for one. The list then goes on with the next input line, and both headings keep
// the comment.
TEST_F(PrototypeTest, ParameterListOverSeveralLinesWithAComment) {
    const Translated t = Translate(
        Lines({"BOOL FAR PASCAL SetItem(HWND hWnd, {= window }", "UINT uId, LPRECT lprc);"}),
        false);
    EXPECT_EQ(t.interface,
              Lines({"", "function SetItem(hWnd: HWND; ", "                 {= window }",
                     "                 uId: Word; ", "                 lprc: PRECT): Bool; "}));
    EXPECT_EQ(t.implementation,
              Lines({"", "function SetItem(hWnd: HWND; ", "                 {= window }",
                     "                 uId: Word; ",
                     "                 lprc: PRECT): Bool; external 'DLL';"}));
}

// Commas separate parameters only outside braces. Otherwise "or 0" would turn up as a parameter of
// its own.
TEST_F(PrototypeTest, CommaInsideACommentDoesNotSplit) {
    const Translated t = Translate(
        Lines({"BOOL FAR PASCAL SetItem(HWND hWnd, {= the window, or 0 }", "UINT uId);"}), false);
    EXPECT_EQ(t.interface,
              Lines({"", "function SetItem(hWnd: HWND; ", "                 {= the window, or 0 }",
                     "                 uId: Word): Bool; "}));
}

// The end of the input ends the list too, so a missing parenthesis cannot keep the translator
// waiting. Both parameters are then followed by "; ", and the result type stands alone on the last
// line without a ")".
TEST_F(PrototypeTest, ListThatNeverClosesEndsWithTheFile) {
    const Translated t = Translate("int f(int a, int b", false);
    EXPECT_EQ(t.interface, Lines({"", "function f(a: Integer; ", "           b: Integer; ",
                                  "           : Integer cdecl; "}));
    EXPECT_EQ(t.implementation, Lines({"", "function f(a: Integer; ", "           b: Integer; ",
                                       "           : Integer; external 'DLL';"}));
}

// The line with ");" closes the list and adds no empty parameter: "b" remains the last one and is
// followed directly by the parenthesis and the result type.
TEST_F(PrototypeTest, ClosingParenthesisOnItsOwnLine) {
    const Translated t = Translate(Lines({"int FAR PASCAL Foo(int a,", "int b", ");"}), false);
    EXPECT_EQ(t.interface,
              Lines({"", "function Foo(a: Integer; ", "             b: Integer): Integer; "}));
}

// Here a routine is declared as a variable of a procedural type. The parameters are indented by
// the longer opening, 18 columns for "var Foo: function(".
TEST_F(PrototypeTest, ExplicitUnitDeclarations) {
    const Translated t =
        Translate(Lines({"int FAR PASCAL Foo(HWND hWnd, LPSTR lpszText, const char FAR*lpcsz);",
                         "void FAR PASCAL Bar(void);", "LONG GetValue(int FAR*lpn, WORD w);",
                         "void CALLBACK Proc(VOID);"}),
                  true);
    EXPECT_EQ(t.interface,
              Lines({"", "var Foo: function(hWnd: HWND; ", "                  lpszText: PChar; ",
                     "                  Const lpcsz: PChar): Integer; ", "", "var Bar: procedure; ",
                     "", "var GetValue: function(lpn: PInteger; ",
                     "                       w: Word): LongInt cdecl; ", "",
                     "var Proc: procedure(_1: VOID) cdecl; "}));
    // The names come in the order of the prototypes and spelled as in the header, not in the
    // capitals of the export table.
    EXPECT_EQ(t.nameList, Lines({"Foo", "Bar", "GetValue", "Proc"}));
    // For an explicit unit the implementation pass writes nothing for prototypes, not even an
    // empty line.
    EXPECT_EQ(t.implementation, "");
}

TEST_F(PrototypeTest, ImplementationPassSkipsTypesButKeepsComments) {
    const Translated t =
        Translate(Lines({"{$IFDEF X}", "{} Const A = 1;", "{ #pragma once }",
                         "typedef unsigned int UINT16;", "typedef struct tagS {", "int f(int);",
                         "{/// inside }", "} S;", "void FAR PASCAL Bar(void);"}),
                  false);
    EXPECT_EQ(t.implementation,
              Lines({"{ #pragma once }", "", "procedure Bar; external 'DLL' index 2;"}));
}

// The part in front of the parenthesis counts as a piece too, so piece 64 is the parameter named
// "_63".
TEST_F(PrototypeTest, NeverMoreThan64Pieces) {
    std::string sixtyThree;
    // This gives 62 parameters, each with its comma. Together with the leading part that makes 63
    // pieces, and whatever follows falls into the last one.
    for (int i = 1; i <= 62; ++i)
        sixtyThree += "a,";
    // Piece 64 is reached on the first line: the rest stays in it, commas included.
    const Translated rest = Translate("int g(" + sixtyThree + "a,a,a\r\nb);\r\n ", false);
    // "a,a,a" is not split any more and is written as the type of one parameter, in capitals like
    // other types without a row in the table.
    EXPECT_NE(rest.interface.find(
                  "\r\n           _62: A; \r\n           _63: A,A,A): Integer cdecl; \r\n"),
              std::string::npos)
        << rest.interface;
    // A continuation line that arrives when piece 64 is taken is not read into a 65th.
    const Translated continuation = Translate("int g(" + sixtyThree + "a\r\nb);\r\n ", false);
    // The last place is already taken by the "a" before the line break, so "b" does not appear,
    // yet the list is still closed properly.
    EXPECT_NE(continuation.interface.find("\r\n           _63: A): Integer cdecl; \r\n"),
              std::string::npos)
        << continuation.interface;
    // A further piece would show up as "_64", so its absence proves that the limit held.
    EXPECT_EQ(continuation.interface.find("_64"), std::string::npos);
    // A continuation line that becomes piece 64 keeps its commas.
    const Translated last = Translate("int g(" + sixtyThree + "\r\nb, c);\r\n ", false);
    // The whole line "b, c);" is one piece here. Its last word "c);" is taken as the name and the
    // "b," before it as the type, which gives "c);: B,".
    EXPECT_NE(last.interface.find("\r\n           c);: B,): Integer cdecl; \r\n"),
              std::string::npos)
        << last.interface;
}

// The implementation pass takes the kept text where it meets the prototype the interface pass
// translated, passes over the lines that translation read, and translates what the interface
// pass met otherwise (here a prototype inside a record body, which the interface pass reads as
// a field, and prototypes whose lists go on over several lines).
TEST_F(PrototypeTest, KeptImplementationTextsAreThoseOfASecondTranslation) {
    // Each input tests another way in which the passes can get out of step. "GetValue(int a,"
    // reads three more lines, which the second pass has to skip when it takes the kept text. The
    // field "lpfn" has a list over two lines inside a record. The last input never closes its
    // list, so its translation reads to the end.
    const std::string intermediates[] = {
        Lines({"int FAR PASCAL Foo(HWND hWnd, LPSTR lpszText, const char FAR*lpcsz);",
               "void FAR PASCAL Bar(void);", "LONG GetValue(int FAR*lpn, WORD w);"}),
        Lines({"{$IFDEF X}", "{} Const A = 1;", "{ #pragma once }", "typedef unsigned int UINT16;",
               "typedef struct tagS {", "int f(int);", "{/// inside }", "} S;",
               "void FAR PASCAL Bar(void);"}),
        Lines({"struct tagT {", "int (FAR PASCAL *lpfn)(int a,", "int b);", "};",
               "int GetValue(int a,", "{= between }", "int b", ");", "void Bar(void);"}),
        Lines({"BOOL FAR PASCAL SetItem(HWND hWnd, {= window }", "UINT uId, LPRECT lprc);",
               "typedef struct tagR { int (*g)(int,", "int); } R;", "int Foo(int);"}),
        "int f(int a, int b",
    };
    for (const std::string& intermediate : intermediates) {
        // Translating twice serves as the yardstick, since nothing is carried over between its
        // passes except the state.
        const Translated twice = Translate(intermediate, false);
        const Translated once = TranslateOnce(intermediate);
        // The interface is compared too, because keeping texts on the side must not change what
        // the first pass writes.
        EXPECT_EQ(once.interface, twice.interface) << intermediate;
        EXPECT_EQ(once.implementation, twice.implementation) << intermediate;
    }
}

} // namespace
} // namespace oriel
