// The records of a unit are laid out as the C compiler lays out the structs: a C program and
// a Pascal program print the size and the offsets of every field, and they agree. Procedural
// types carry callbacks: the C library's qsort calls a Pascal comparison function.
#include "platform/dos_file.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

// Converts C headers with tessel and checks the units by running what they describe. The layout
// test builds one C and one Pascal program from the same table of records, runs both in the test's
// temporary directory and compares their text. The qsort test compiles a Pascal program against a
// converted header, and the last test feeds in headers and options that must be refused. In each
// test the conversion comes first, since the Pascal programs use the unit it writes.
std::string Tessel() {
    return std::string(ORIEL_BIN) + "/tessel";
}
// The tool and both compilers run in the temporary directory, so a relative fixture path would be
// looked up there.
std::string Fixture(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/c_import/" + name;
}

struct Measured {
    const char* cType;               // as C names it
    // Also the label both programs print, so "struct mixed" in C and "mixed" in Pascal still give
    // equal lines.
    const char* pascalType;          // as the unit names it
    std::vector<const char*> fields; // for offsets (bit-fields have none)
};

const Measured Records[] = {
    {"point", "point", {"x", "y"}},
    {"struct mixed", "mixed", {"tag", "value", "name", "corners", "as", "inner", "last"}},
    {"union number", "number", {"f", "d", "p", "text"}},
    {"node", "node", {"next", "visit", "label", "size", "visited"}},
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
        ORIEL_REQUIRE_PEER("cc", "build-essential");
        ORIEL_REQUIRE_BUILT(Tessel());
    }
    // Running in dir_ lets commands use bare names such as probe.c for files written through
    // dir_.File.
    ProgramRun Shell(const std::string& command) const {
        return RunShell(command, dir_.Path().string());
    }
    TempDirectory dir_{"tessel-layout"};
};

TEST_F(LayoutTest, RecordsMatchTheCompilersLayout) {
    const ProgramRun converted = RunProgram(
        Tessel(), {"--modern", "--lib", "c", "--unit", "layout.pas", Fixture("layout.h")},
        dir_.Path().string());
    ASSERT_EQ(converted.status, 0) << converted.err;

    std::string c =
        "#include <stdio.h>\n#include \"" + Fixture("layout.h") + "\"\nint main(void) {\n";
    // objfpc mode, where @ of a procedural field is the field's address.
    std::string pascal = "program probe;\n{$mode objfpc}\nuses layout;\nbegin\n";
    for (const Measured& record : Records) {
        c += std::string("  printf(\"%s %zu\\n\", \"") + record.pascalType + "\", sizeof(" +
             record.cType + "));\n";
        pascal += std::string("  WriteLn('") + record.pascalType + " ', SizeOf(" +
                  record.pascalType + "));\n";
        for (const char* field : record.fields) {
            // For the field "as", C measures offsetof(struct mixed, as) and Pascal the address of
            // as_, yet both print the label "as".
            c += std::string("  printf(\"  %s %zu\\n\", \"") + field + "\", offsetof(" +
                 record.cType + ", " + field + "));\n";
            // Pascal keywords among the names get the documented "_".
            const std::string pascalField =
                std::string(field) == "as" || std::string(field) == "label"
                    ? std::string(field) + "_"
                    : field;
            // With the record placed at nil, the address of a field is its offset; no memory is
            // read.
            pascal += std::string("  WriteLn('  ") + field + " ', PtrUInt(@" + record.pascalType +
                      "(nil^)." + pascalField + "));\n";
        }
    }
    c += "  printf(\"%d %d %d %d\\n\", blue, small, large, LAYOUT_LIMIT);\n"
         "  printf(\"%s %.1f\\n\", LAYOUT_NAME, LAYOUT_RATIO);\n  return 0;\n}\n";
    // Ord prints the number, as %d does, and :0:1 gives one decimal without padding, as %.1f does.
    pascal += "  WriteLn(Ord(blue), ' ', small, ' ', large, ' ', LAYOUT_LIMIT);\n"
              "  WriteLn(LAYOUT_NAME, ' ', LAYOUT_RATIO:0:1);\nend.\n";
    ReplaceFileAtomically(dir_.File("probe.c"), c);
    ReplaceFileAtomically(dir_.File("probe.pas"), pascal);

    // The compiler's messages join the output so that a failed build explains itself; a mere
    // warning would therefore also upset the comparison below.
    const ProgramRun fromC = Shell("cc -o probe_c probe.c 2>&1 && ./probe_c");
    ASSERT_EQ(fromC.status, 0) << fromC.out;
    // The fpc log goes to a file, because its text would otherwise mix with the probe's lines. It
    // is shown, with the unit, only when the build fails.
    const ProgramRun fromPascal =
        Shell("fpc -vew probe.pas > fpc.log 2>&1; s=$?; "
              "[ $s -eq 0 ] || { cat fpc.log layout.pas; exit 1; }; ./probe");
    ASSERT_EQ(fromPascal.status, 0) << fromPascal.out;
    EXPECT_EQ(fromPascal.out, fromC.out);
}

TEST_F(LayoutTest, QsortCallsBackAPascalFunction) {
    const ProgramRun converted = RunProgram(
        Tessel(), {"--modern", "--lib", "c", "--unit", "sorting.pas", Fixture("sorting.h")},
        dir_.Path().string());
    ASSERT_EQ(converted.status, 0) << converted.err;
    // Sorting by magnitude proves that the callback decides the order: a plain signed sort would
    // begin with -7 -7 0 3. The function is cdecl because C code calls it.
    ReplaceFileAtomically(dir_.File("sorter.pas"), R"(program sorter;
{$mode delphi}
uses sorting, ctypes;
var
  values: array[0..5] of cint = (42, -7, 19, 0, -7, 3);
  i: Integer;
  calls: Integer = 0;

function ByMagnitude(a, b: Pointer): cint; cdecl;
begin
  Inc(calls);
  Result := abs(PCInt(a)^) - abs(PCInt(b)^);
  if Result = 0 then
    Result := PCInt(a)^ - PCInt(b)^;
end;

begin
  qsort(@values, Length(values), SizeOf(cint), ByMagnitude);
  for i := Low(values) to High(values) do
    Write(values[i], ' ');
  WriteLn(calls > 0);
end.
)");
    const ProgramRun run = Shell("fpc -Mdelphi -vew sorter.pas > fpc.log 2>&1; s=$?; "
                                 "[ $s -eq 0 ] || { cat fpc.log sorting.pas; exit 1; }; ./sorter");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "0 3 -7 -7 19 42 TRUE\n");
}

// A header that cannot be read names the place of its fault and leaves no unit behind.
TEST_F(LayoutTest, FaultyHeaderWritesNoUnit) {
    struct Case {
        const char* what;
        const char* header;
        const char* message;
    };
    // Columns count from 1: in "int broken(int;" the semicolon is the 15th character, and the
    // quote after "#include " is the 10th.
    const Case cases[] = {
        {"syntax", "int ok(void);\nint broken(int;\n", "bad.h:2:15: "},
        {"missing include", "#include \"absent.h\"\n", "bad.h:1:10: 'absent.h' file not found"},
        {"unknown type", "mytype f(void);\n", "bad.h:1:1: unknown type name 'mytype'"},
    };
    for (const Case& c : cases) {
        ReplaceFileAtomically(dir_.File("bad.h"), c.header);
        const ProgramRun run = RunProgram(Tessel(), {"--modern", "bad.h"}, dir_.Path().string());
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir_.File("bad.pas"))) << c.what;
    }
    const ProgramRun missing = RunProgram(Tessel(), {"--modern", "none.h"}, dir_.Path().string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tessel: none.h: No such file or directory\n");
    // Wrong usage exits 2, where a bad header exits 1. x.h does not exist either, so the option
    // must be refused before the header is missed. Only the start of the usage text is compared.
    const ProgramRun usage =
        RunProgram(Tessel(), {"--modern", "--frobnicate", "x.h"}, dir_.Path().string());
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err.rfind("tessel: unknown option --frobnicate\nusage: tessel --modern", 0), 0u)
        << usage.err;
}

} // namespace
} // namespace oriel::test
