// tessel --modern on small headers, each holding one construct that real libraries use: the
// unit exits 0, holds the expected line, and Free Pascal compiles it in delphi and objfpc mode.
#include "platform/dos_file.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace oriel::test {
namespace {

// Runs tessel's modern mode on small C headers and judges each result by its text and, wherever a
// unit must compile, by Free Pascal. The rows of a table go through one parameterized fixture,
// which converts a header, compiles the unit and hands its text back to be searched for one line.
// The other tests set up their own directories, for a variable read at run time, an include with
// angle brackets and the naming of units. Conversion has to come first in each of them, since the
// compiler reads the file that tessel leaves in the temporary directory.
std::string Tessel() {
    return std::string(ORIEL_BIN) + "/tessel";
}

// The name ends up in the GoogleTest test name, so it has to be unique in the table and made of
// letters, digits and underscores.
struct TranslationCase {
    const char* name;
    const char* header;
    const char* expected; // a line of the unit
};

// Each expected text carries its full indentation and no newline, because the test adds a newline
// on both sides before searching. The numbers follow from C: char name[16] has the indexes 0..15,
// and a struct of an int and a char takes 4 + 1 bytes, padded to the int's alignment, so B is 8.
const TranslationCase Cases[] = {
    {"UnionWithAnInlineStruct", "typedef union { struct { int a; int b; } s; long l; } u1_t;\n",
     "      1: (l: clong);"},
    {"TypedefOfAnOpaqueTypedef",
     "typedef struct ctx_s ctx_t;\ntypedef ctx_t stream_t;\nint use(stream_t *s);\n",
     "  Pstream_t = Pointer;"},
    {"PointerToARecordLeftOut",
     "typedef struct { __int128 wide; } handler_t;\ntypedef handler_t *handler_ptr;\n",
     "  Phandler_t = Pointer;"},
    {"FieldsNamedLikeDirectives",
     "typedef struct { void *Private; int public; int Strict; int published; } r_t;\n",
     "    Private_: Pointer;"},
    {"PointerToArrayField", "typedef struct { int n; int (*bits)[64]; } dec_t;\n",
     "    bits: PArray64_cint;"},
    {"OnlyTypeLeftOut", "typedef __int128 wide_t;\n",
     "  { wide_t: typedef not translated: the type __int128 has no Pascal equivalent }"},
    {"MacroAliasingAnEnumerator",
     "typedef enum { V_FIRST, V_SECOND } ver_t;\n#define V_NOW V_SECOND\nint version(ver_t v);\n",
     "  V_NOW = V_SECOND;"},
    {"TextField", "typedef struct { char name[16]; unsigned char bytes[4]; } entry_t;\n",
     "    name: array[0..15] of AnsiChar;"},
    {"ExternalVariables",
     "extern const int lib_version;\nextern const char *const lib_name;\nextern int table[4];\n"
     "extern int open_ended[];\nextern int type;\n",
     "  lib_name: PAnsiChar; cvar; external LibName;"},
    {"ProceduralTypeWithVariableArguments",
     "typedef void (*logfn)(void *ctx, const char *fmt, ...);\n"
     "typedef struct { logfn log; int level; } handler_t;\n",
     "  logfn = procedure(ctx: Pointer; fmt: PAnsiChar); cdecl; varargs;"},
    {"TypedefOfVoid",
     "typedef void handle_t;\nhandle_t *open_handle(void);\nvoid close_handle(handle_t *h);\n",
     "function open_handle: Phandle_t; cdecl; external LibName name 'open_handle';"},
    {"ArrayParameterSizedByAnotherParameter",
     "int checksum(unsigned long n, const unsigned char data[n]);\n",
     "function checksum(n: culong; data: pcuchar): cint; cdecl; external LibName name "
     "'checksum';"},
    {"ParameterOfAnArrayTypedef",
     "typedef unsigned char uid16_t[16];\nint uid_parse(const char *in, uid16_t uid);\n",
     "function uid_parse(in_: PAnsiChar; uid: pcuchar): cint; cdecl; external LibName name "
     "'uid_parse';"},
    {"SizeofOfARecordWrittenInAMacro",
     "#define B sizeof(struct { int a; char b; })\n#define A sizeof(struct nowhere)\n", "  B = 8;"},
    {"OnlyVariablesLeftOut", "extern int open_ended[];\n",
     "  { open_ended: not translated: an array without a size }"},
    {"FieldNamedLikeTheVariantTag",
     "typedef struct { int integer; union { int i; long l; } v; } tagged_t;\n",
     "    integer_: cint;"},
};

// GoogleTest builds a new fixture object for each row, so each row gets its own directory, while
// the two modes of one row share it and write the same unit name in turn.
class TranslationCaseTest : public ::testing::TestWithParam<TranslationCase> {
protected:
    // The requirements are checked here because a skip or fatal failure in SetUp keeps the test
    // body from running, whereas inside a helper it could only leave that helper.
    void SetUp() override {
        ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
        ORIEL_REQUIRE_BUILT(Tessel());
    }

    // Converts the header in the given mode and compiles the unit; returns the unit's text.
    std::string ConvertAndCompile(const std::string& header, const std::string& mode) {
        // A fixed --unit name lets the lines below find the result whatever the header is called.
        // The run's working directory is the temporary one, so the relative name probe.pas lands
        // there.
        const ProgramRun converted =
            RunProgram(Tessel(), {"--modern", "--mode", mode, "--unit", "probe.pas", header},
                       dir_.Path().string());
        // EXPECT and not ASSERT, as GoogleTest's fatal assertions need a function returning void
        // and this one returns the text.
        EXPECT_EQ(converted.status, 0) << converted.err;
        const std::string unit = ReadWholeFile(dir_.File("probe.pas"));
        // With -Cn the compiler stops before linking, so the libraries that the declarations refer
        // to need not exist. The mode is not passed to fpc: the unit itself has to select its
        // dialect. Standard error is merged so that the failure message below shows the compiler's
        // complaints.
        const ProgramRun compiled = RunShell("fpc -Cn -vew probe.pas 2>&1", dir_.Path().string());
        EXPECT_EQ(compiled.status, 0) << mode << " mode:\n" << compiled.out << unit;
        return unit;
    }

    TempDirectory dir_{"tessel-cases"};
};

TEST_P(TranslationCaseTest, UnitCompilesInBothModes) {
    const TranslationCase& test = GetParam();
    const std::string header = dir_.File("case.h");
    ReplaceFileAtomically(header, test.header);
    for (const char* mode : {"delphi", "objfpc"}) {
        const std::string unit = ConvertAndCompile(header, mode);
        // The newline on each side makes this a match of a whole line, indentation included; a
        // declaration that merely contains the expected text, or has more after it, does not
        // count.
        EXPECT_NE(unit.find(std::string("\n") + test.expected + "\n"), std::string::npos)
            << mode << " mode:\n"
            << unit;
    }
}

INSTANTIATE_TEST_SUITE_P(Headers, TranslationCaseTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TranslationCase>& info) {
                             // Replaces GoogleTest's numbered suffixes, so a failing row shows up
                             // as, for example,
                             // Headers/TranslationCaseTest.UnitCompilesInBothModes/TextField.
                             return std::string(info.param.name);
                         });

// A variable of the library is read through the unit: the C library's opterr starts as 1.
TEST(TranslationVariableTest, ALibrarysVariableIsReadThroughTheUnit) {
    ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
    ORIEL_REQUIRE_BUILT(Tessel());
    TempDirectory dir("tessel-variables");
    ReplaceFileAtomically(dir.File("options.h"), "extern int opterr;\n");
    // No --unit is given, so the unit takes the header's name, which the program below relies on
    // when it says uses options. With --lib c the external variable is bound to the C library. The
    // check is fatal because nothing after it makes sense without the unit.
    ASSERT_EQ(
        RunProgram(Tessel(), {"--modern", "--lib", "c", "options.h"}, dir.Path().string()).status,
        0);
    ReplaceFileAtomically(dir.File("probe.pas"),
                          "program probe;\nuses options;\nbegin\n  WriteLn(opterr);\nend.\n");
    // This program is really linked and run, so -Cn is absent. The compiler's messages go to a
    // file to keep them out of the compared output; if compiling or running fails, the log is
    // printed instead, and the mismatch then shows the reason.
    const ProgramRun run = RunShell("fpc -vew probe.pas > fpc.log 2>&1 && ./probe || cat fpc.log",
                                    dir.Path().string());
    EXPECT_EQ(run.out, "1\n");
}

// A library's header that includes another of the library's with <> gets its types: the
// function returns the library's pointer type, not Pointer, and the unit compiles.
TEST(TranslationIncludeTest, TheLibrarysHeadersIncludedWithAnglesAreItsOwn) {
    ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
    ORIEL_REQUIRE_BUILT(Tessel());
    TempDirectory dir("tessel-includes");
    // The directory level fakelib is needed: with -I inc, the include of fakelib/tree.h between
    // angle brackets resolves to inc/fakelib/tree.h.
    std::filesystem::create_directories(dir.Path() / "inc" / "fakelib");
    ReplaceFileAtomically(dir.File("inc/fakelib/tree.h"),
                          "typedef struct fl_doc { int nodes; } fl_doc;\n"
                          "typedef fl_doc *fl_docptr;\n");
    ReplaceFileAtomically(dir.File("inc/fakelib/parser.h"),
                          "#include <fakelib/tree.h>\nfl_docptr fl_read(const char *text);\n");
    for (const char* mode : {"delphi", "objfpc"}) {
        SCOPED_TRACE(mode);
        const ProgramRun converted =
            RunProgram(Tessel(), {"--modern", "--mode", mode, "-I", "inc", "inc/fakelib/parser.h"},
                       dir.Path().string());
        ASSERT_EQ(converted.status, 0) << converted.err;
        // The unit is named after the header but written to the working directory, not beside the
        // header in inc/fakelib. The second mode writes over the first one's file.
        const std::string unit = ReadWholeFile(dir.File("parser.pas"));
        EXPECT_NE(unit.find("\nfunction fl_read(text: PAnsiChar): fl_docptr; cdecl; external "
                            "LibName name 'fl_read';\n"),
                  std::string::npos)
            << unit;
        const ProgramRun compiled = RunShell("fpc -Cn -vew parser.pas 2>&1", dir.Path().string());
        EXPECT_EQ(compiled.status, 0) << compiled.out << unit;
    }
}

// A header's name that is no Pascal identifier gives a unit named after it all the same,
// and says so; the unit compiles.
TEST(TranslationUnitNameTest, AHeaderNameThatIsNoIdentifierGivesAUnitNamedAfterIt) {
    ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
    ORIEL_REQUIRE_BUILT(Tessel());
    struct NameCase {
        const char* header;
        const char* unit; // empty: the name is kept without a word
    };
    // Three ways of repairing a name appear here: a character not allowed in identifiers becomes
    // an underscore, a leading digit gets one in front, and a reserved word or the name of the
    // System unit gets one behind. Pascal ignores case, so FILE and Begin clash with the reserved
    // words just as file and begin would.
    const NameCase cases[] = {
        {"libpq-fe.h", "libpq_fe"}, {"FILE.h", "FILE_"}, {"Begin.h", "Begin_"},
        {"System.h", "System_"},    {"2d.h", "_2d"},     {"plain.h", ""}};
    for (const NameCase& test : cases) {
        SCOPED_TRACE(test.header);
        // A directory for each name, so a unit left by one case cannot stand in for the output of
        // the next.
        TempDirectory dir("tessel-names");
        ReplaceFileAtomically(dir.File(test.header), "int f(int x);\n");
        const ProgramRun converted =
            RunProgram(Tessel(), {"--modern", test.header}, dir.Path().string());
        ASSERT_EQ(converted.status, 0) << converted.err;
        const std::string unit = *test.unit ? test.unit : "plain";
        EXPECT_EQ(converted.out, unit + ".pas\n");
        // Cuts the two characters of .h: libpq-fe.h has 10, so the first 8, libpq-fe, remain. The
        // notice quotes this original stem next to the corrected name.
        const std::string stem = std::string(test.header).substr(0, std::strlen(test.header) - 2);
        // The notice goes to standard error while the exit status stays 0 and standard output
        // holds just the file name, so a script reading that output is not disturbed. For plain.h
        // standard error must be empty.
        EXPECT_EQ(converted.err, *test.unit ? "tessel: the unit is called " + unit + " (" + stem +
                                                  " is not a Pascal identifier; --unit names it)\n"
                                            : "");
        const ProgramRun compiled =
            RunShell("fpc -Cn -vew " + unit + ".pas 2>&1", dir.Path().string());
        EXPECT_EQ(compiled.status, 0) << compiled.out;
    }
}

// A unit named with --unit must be an identifier: that is the user's choice, not corrected.
TEST(TranslationUnitNameTest, AGivenUnitNameThatIsNoIdentifierIsAUsageError) {
    ORIEL_REQUIRE_BUILT(Tessel());
    TempDirectory dir("tessel-names");
    ReplaceFileAtomically(dir.File("a.h"), "int f(int x);\n");
    // The first name has a character no identifier may hold; the other two are spelled like
    // identifiers but are a reserved word and the name of Pascal's own System unit. Exit status 2
    // is the one for wrong usage, distinct from a failed conversion.
    for (const char* unit : {"libpq-fe.pas", "file.pas", "System.pas"}) {
        const ProgramRun converted =
            RunProgram(Tessel(), {"--modern", "--unit", unit, "a.h"}, dir.Path().string());
        EXPECT_EQ(converted.status, 2) << unit;
    }
}

} // namespace
} // namespace oriel::test
