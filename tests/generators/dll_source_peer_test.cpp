// Free Pascal compiles every generated variant as a library, in Delphi mode, against stub
// WinTypes, WinProcs and SysUtils units. Exports by index are taken only for Windows targets,
// so the libraries are compiled for Win64 over a minimal System unit of the fixtures.
#include "dll_source_test_support.h"

#include "generators/dll_source_text.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel::dll_source_test {
namespace {

using test::HaveProgram;
using test::ProgramRun;
using test::RunShell;
using test::ShellQuoted;
using test::TempDirectory;

// An empty 32-bit resource file: just the leading empty entry.
const std::string EmptyResourceFile("\0\0\0\0\x20\0\0\0\xff\xff\0\0\xff\xff\0\0"
                                    "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
                                    32);

class DLLSourcePeer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!HaveProgram("fpc"))
            return;
        rtl_ = new TempDirectory;
        for (const auto& unit : std::filesystem::directory_iterator(FixturePath("rtl")))
            std::filesystem::copy(unit.path(), rtl_->Path());
        const ProgramRun system = RunShell("cd " + ShellQuoted(rtl_->Path()) +
                                           " && fpc -n -Twin64 -Mfpc -Us -Cn system.pp 2>&1");
        if (system.status != 0)
            setupFailure_ = "the System unit did not compile:\n" + system.out;
    }
    static void TearDownTestSuite() {
        delete rtl_;
        rtl_ = nullptr;
    }
    void SetUp() override {
        ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
        ASSERT_EQ(setupFailure_, "");
    }

    // Compiles a library source in a directory of its own, beside the resource file that its
    // {$R} line would name; -n keeps the installed configuration (and its units) out.
    static ProgramRun Compile(const std::string& fileName, const std::string& source) {
        TempDirectory work;
        const std::string path = work.File(fileName);
        ReplaceFileAtomically(path, source);
        const std::string name = fileName.substr(0, fileName.find('.'));
        ReplaceFileAtomically(work.File(name + ".RES"), EmptyResourceFile);
        return RunShell("fpc -n -Twin64 -Mdelphi -Cn -Fu" + ShellQuoted(rtl_->Path()) + " -Fu" +
                        ShellQuoted(FixturePath("units")) + " -FE" + ShellQuoted(work.Path()) +
                        " -FU" + ShellQuoted(work.Path()) + " " + ShellQuoted(path) + " 2>&1");
    }

    static inline TempDirectory* rtl_ = nullptr;
    static inline std::string setupFailure_;
};

TEST_F(DLLSourcePeer, EveryVariantCompilesAsALibrary) {
    for (const SourceCase& c : SourceCases()) {
        SCOPED_TRACE(c.fixture);
        const ProgramRun compiled = Compile(c.fileName, DLLSourceText(ChoicesOf(c)));
        EXPECT_EQ(compiled.status, 0) << compiled.out;
    }
}

// The stubs declare no more than the sources need: the exit chain without SysUtils fails.
TEST_F(DLLSourcePeer, TheCompilerRejectsTheExitChainWithoutSysUtils) {
    DLLSourceChoices choices;
    choices.name = "MyDLL";
    choices.exitProc = true;
    std::string source = DLLSourceText(choices);
    const std::string uses = "uses WinTypes, WinProcs, SysUtils;";
    ASSERT_NE(source.find(uses), std::string::npos);
    source.replace(source.find(uses), uses.size(), "uses WinTypes, WinProcs;");
    const ProgramRun compiled = Compile("MyDLL.PAS", source);
    EXPECT_NE(compiled.status, 0);
    EXPECT_NE(compiled.out.find("AddExitProc"), std::string::npos) << compiled.out;
}

} // namespace
} // namespace oriel::dll_source_test
