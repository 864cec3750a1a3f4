/*
 * Compiles the Free Pascal form reader once for a suite and runs it through the shell. The suite's
 * set-up leaves either a program path or the compiler's output in shared statics, and SetUp
 * decides from them whether a test may go on. The conversions pass their results through files
 * that the program writes beside each input.
 */
#include "form_reader_peer.h"

#include "form_test_support.h"
#include "support/peer.h"

#include <filesystem>

namespace oriel::form_test {

using test::ProgramRun;
using test::RunShell;
using test::ShellQuoted;

void FormReaderPeerTest::SetUpTestSuite() {
    if (!test::HaveProgram("fpc"))
        return;
    directory_ = new test::TempDirectory;
    // -FE and -FU send the program and its unit files to the temporary directory, so nothing is
    // written beside the fixture source.
    const ProgramRun compiled = RunShell("fpc -v0 -Mobjfpc -FE" + ShellQuoted(directory_->Path()) +
                                         " -FU" + ShellQuoted(directory_->Path()) + " " +
                                         ShellQuoted(FixturePath("dfmtext.pas")) + " 2>&1");
    if (compiled.status == 0)
        program_ = directory_->File("dfmtext");
    else
        compileOutput_ = compiled.out;
}

void FormReaderPeerTest::TearDownTestSuite() {
    // Every class derived from this one shares these statics, so a path or error text left here
    // would reach the next suite.
    delete directory_;
    directory_ = nullptr;
    program_.clear();
    compileOutput_.clear();
}

void FormReaderPeerTest::SetUp() {
    // This has to come before the check of program_, which is also empty when there is no fpc.
    ORIEL_REQUIRE_PEER("fpc", "fp-compiler, fp-units-fcl");
    ASSERT_FALSE(program_.empty()) << "the form reader did not compile:\n" << compileOutput_;
}

ProgramRun FormReaderPeerTest::ReadWithPeer(const std::string& formFile) {
    return RunShell(ShellQuoted(program_) + " " + ShellQuoted(formFile) + " 2>&1");
}

std::vector<PeerConversion>
FormReaderPeerTest::ConvertWithPeer(const std::vector<std::string>& files,
                                    PeerDirection direction) {
    const bool toText = direction == PeerDirection::ToText;
    const char* const option = toText                                 ? " --text"
                               : direction == PeerDirection::ToBinary ? " --binary"
                                                                      : " --stream";
    // A missing result counts as empty below, so an .fpc.err left by an earlier run would pass for
    // a failure of this one.
    for (const std::string& file : files)
        for (const char* made : {".fpc.txt", ".fpc.bin", ".fpc.err", ".fpc.res"})
            std::filesystem::remove(file + made);
    std::string command = ShellQuoted(program_) + option;
    for (const std::string& file : files)
        command += " " + ShellQuoted(file);
    const ProgramRun run = RunShell(command + " 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    const auto contents = [](const std::string& path) {
        return std::filesystem::exists(path) ? ReadWholeFile(path) : std::string();
    };
    std::vector<PeerConversion> conversions;
    for (const std::string& file : files)
        conversions.push_back({contents(file + (toText ? ".fpc.txt" : ".fpc.bin")),
                               contents(file + ".fpc.err"), contents(file + ".fpc.res")});
    return conversions;
}

} // namespace oriel::form_test
