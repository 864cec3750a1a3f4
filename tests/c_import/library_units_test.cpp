// tessel --modern on the headers of real libraries: the records are laid out as C lays them out,
// the unit compiles with Free Pascal, links against the library, and a program calling it
// prints what a C program calling it prints.
#include "library_headers.h"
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

// Runs tessel on installed library headers and proves each unit by use. For each row of Libraries,
// one test converts in delphi mode with the layout check, then builds a C and a Pascal program
// around the same call and compares what they print; another converts in objfpc mode and only
// compiles the unit. A separate zlib test goes further and passes data through the library. Files
// and commands share the fixture's temporary directory, so a conversion must come before the
// program that uses its unit.
std::string Tessel() {
    return std::string(ORIEL_BIN) + "/tessel";
}

class LibraryUnitTest : public ::testing::TestWithParam<Library> {
protected:
    void SetUp() override {
        ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
        ORIEL_REQUIRE_PEER("cc", "build-essential");
        ORIEL_REQUIRE_BUILT(Tessel());
    }

    ProgramRun Shell(const std::string& command) const {
        return RunShell(command, dir_.Path().string());
    }

    // tessel --modern on the library's header in the given mode, its unit in the directory;
    // with `layoutTest` the records are laid out by cc and fpc and compared too.
    ProgramRun Convert(const Library& library, const std::string& mode,
                       bool layoutTest = false) const {
        const std::string header = std::string("/usr/include/") + library.header;
        // A check that does not stop the function, since ASSERT macros cannot be used where a
        // value is returned; the callers assert the status of the run.
        EXPECT_TRUE(std::filesystem::exists(header))
            << header << " is missing: scripts/setup installs " << library.package;
        std::vector<std::string> arguments = {"--modern",
                                              "--mode",
                                              mode,
                                              "--lib",
                                              library.library,
                                              "--unit",
                                              std::string(library.unit) + ".pas"};
        for (const std::string& word : OptionWords(library))
            arguments.push_back(word);
        if (layoutTest)
            arguments.push_back("--layout-test");
        arguments.push_back(header);
        return RunProgram(Tessel(), arguments, dir_.Path().string());
    }

    TempDirectory dir_{"tessel-modern"};
};

// The records' layout is C's, and the program calling the library (which uses the unit the
// layout test compiled) prints what C prints.
TEST_P(LibraryUnitTest, UnitCompilesLinksAndCallsTheLibrary) {
    const Library& library = GetParam();
    const ProgramRun converted = Convert(library, "delphi", true);
    // The output is shown too, because tessel lists differing sizes and offsets there and not
    // among the errors.
    ASSERT_EQ(converted.status, 0) << converted.out << converted.err;
    EXPECT_NE(converted.out.find("\nlayout: "), std::string::npos) << converted.out;
    if (library.expected) {
        const std::string unit = ReadWholeFile(dir_.File(std::string(library.unit) + ".pas"));
        EXPECT_NE(unit.find(std::string("\n") + library.expected + "\n"), std::string::npos)
            << library.expected;
    }

    // The cast makes %lu right for whatever integer type the call returns.
    ReplaceFileAtomically(dir_.File("probe.c"),
                          std::string("#include <stdio.h>\n#include <") + library.header +
                              ">\nint main(void) { printf(\"" + (library.isText ? "%s" : "%lu") +
                              "\\n\", " + (library.isText ? "" : "(unsigned long)") + library.call +
                              "); return 0; }\n");
    // The library follows probe.c because the linker resolves names from left to right.
    const ProgramRun c = Shell(std::string("cc ") + library.options + " -o probe_c probe.c -l" +
                               library.library + " 2>&1 && ./probe_c");
    ASSERT_EQ(c.status, 0) << c.out;

    ReplaceFileAtomically(dir_.File("probe.pas"),
                          std::string("program probe;\n{$mode delphi}\nuses ctypes, ") +
                              library.unit + ";\nbegin\n  WriteLn(" +
                              (library.pascalCall ? library.pascalCall : library.call) +
                              ");\nend.\n");
    // The status is saved before cat replaces it. The log is printed in every case, so the probe's
    // own line comes last in the output.
    const ProgramRun pascal = Shell("fpc -Mdelphi -vew probe.pas > fpc.log 2>&1; status=$?; "
                                    "cat fpc.log; [ $status -eq 0 ] && ./probe");
    ASSERT_EQ(pascal.status, 0) << pascal.out;
    // Takes the last line with its line break. The search starts before the final break: in
    // "log\n1.2.13\n", 11 characters long, it starts at 9, finds the break at 3 and leaves
    // "1.2.13\n". With a single line nothing is found, and npos + 1 wraps to 0, the whole text.
    const std::string printed =
        pascal.out.substr(pascal.out.rfind('\n', pascal.out.size() - 2) + 1);
    EXPECT_EQ(printed, c.out);
}

// The objfpc mode compiles too.
TEST_P(LibraryUnitTest, UnitCompilesInObjfpcMode) {
    const Library& library = GetParam();
    const ProgramRun converted = Convert(library, "objfpc");
    ASSERT_EQ(converted.status, 0) << converted.err;
    // Compiling a unit alone links nothing, so this covers the declarations and not the library.
    const ProgramRun compiled = Shell(std::string("fpc -vew ") + library.unit + ".pas 2>&1");
    EXPECT_EQ(compiled.status, 0) << compiled.out;
}

// The unit names end the test names, so a failure shows its library; GoogleTest refuses
// duplicates.
INSTANTIATE_TEST_SUITE_P(Headers, LibraryUnitTest, ::testing::ValuesIn(Libraries),
                         [](const ::testing::TestParamInfo<Library>& info) {
                             return std::string(info.param.unit);
                         });

// A suite cannot mix TEST_P and TEST_F, so this class borrows the setup and helpers under another
// name. Its tests have no parameter and must not call GetParam.
class ZlibRoundTripTest : public LibraryUnitTest {};

// Records, var-less pointer parameters and constants work together: compress, then uncompress.
TEST_F(ZlibRoundTripTest, CompressesAndUncompresses) {
    const ProgramRun converted = RunProgram(
        Tessel(), {"--modern", "--lib", "z", "/usr/include/zlib.h"}, dir_.Path().string());
    ASSERT_EQ(converted.status, 0) << converted.err;
    // Each step halts with its own code, which becomes the status of the command; a failed build
    // also gives 1, and the log tells the two apart. The length variables go in as buffer sizes
    // and come back as the bytes written. The zeroed stream makes zlib use its own allocator, and
    // deflateInit_ compares the given record size with the library's, so a wrong layout of
    // z_stream can fail here.
    ReplaceFileAtomically(dir_.File("roundtrip.pas"), R"(program roundtrip;
{$mode delphi}
uses zlib, ctypes;
const Text = 'The quick brown fox jumps over the lazy dog, again and again and again.';
var
  packed_, unpacked: array[0..255] of Byte;
  packedLength, unpackedLength: uLongf;
  stream: z_stream;
begin
  packedLength := SizeOf(packed_);
  if compress(@packed_, @packedLength, @Text[1], Length(Text)) <> Z_OK then Halt(1);
  unpackedLength := SizeOf(unpacked);
  if uncompress(@unpacked, @unpackedLength, @packed_, packedLength) <> Z_OK then Halt(2);
  if (unpackedLength <> Length(Text)) or (CompareByte(unpacked, Text[1], Length(Text)) <> 0) then
    Halt(3);
  FillChar(stream, SizeOf(stream), 0);
  if deflateInit_(@stream, Z_BEST_COMPRESSION, ZLIB_VERSION, SizeOf(stream)) <> Z_OK then Halt(4);
  deflateEnd(@stream);
  WriteLn('round trip ', unpackedLength, ' bytes through ', packedLength);
end.
)");
    const ProgramRun run = Shell("fpc -Mdelphi -vew roundtrip.pas > fpc.log 2>&1; status=$?; "
                                 "cat fpc.log; [ $status -eq 0 ] && ./roundtrip");
    ASSERT_EQ(run.status, 0) << run.out;
    // The text is 71 characters long; the packed size is printed but not compared.
    EXPECT_NE(run.out.find("round trip 71 bytes through"), std::string::npos) << run.out;
}

} // namespace
} // namespace oriel::test
