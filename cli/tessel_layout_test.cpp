/*
 * Checks a converted unit's records against C by writing two programs, one in C and one in Pascal,
 * building and running both, and comparing what they print. RunLayoutTest drives this and puts its
 * files beside the unit; Step runs one command and turns a failure into a message that carries the
 * command's output. Each stage needs the one before it: sources, builds, runs, comparison. A
 * failure in any of them ends the test with ExitNotBuilt, while ExitDiffers means that both
 * programs ran and disagreed.
 */
#include "tessel_layout_test.h"

#include "c_import/layout_programs.h"
#include "platform/dos_file.h"
#include "platform/front_end.h"
#include "run_command.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

namespace oriel {
namespace {

constexpr const char* Program = "tessel";
constexpr int ExitDiffers = 1;
// Also returned when the sources cannot be written or the programs' output cannot be read.
constexpr int ExitNotBuilt = 3;

// Makes a path hold in whatever directory a command runs. The . and .. parts are folded as text,
// without resolving links: from /w, out/../inc becomes /w/inc. If absolute() fails, the path as
// given is normalised instead.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// Runs a step of the test, its output into `log`; false, with the reason and the output on
// standard error, when it does not succeed.
bool Step(const std::vector<std::string>& command, const std::string& directory,
          const std::string& log, const std::string& what) {
    const CommandRun run = RunCommand(command, directory, log);
    if (run.started && run.status == 0)
        return true;
    std::string output;
    // An unreadable log must not hide the failure itself: output stays empty and the message goes
    // without it.
    try {
        output = ReadWholeFile(log);
    } catch (const std::exception&) {
    }
    ReportError(Program, what +
                             (!run.started     ? " (" + command[0] + " could not be run)"
                              : run.status < 0 ? " (" + command[0] + " ended by a signal)"
                                               : " (" + command[0] + " exit " +
                                                     std::to_string(run.status) + ")") +
                             (output.empty() ? "" : ":\n" + output));
    return false;
}

} // namespace

int RunLayoutTest(const LayoutTest& test, const std::vector<c_import::RecordFields>& records) {
    namespace fs = std::filesystem;
    const fs::path directory = fs::path(AbsolutePath(test.unitFile)).parent_path();
    const std::string program = test.unitName + "_layout";
    const std::string cSource = (directory / (program + ".c")).string();
    // The _c keeps the C executable apart from the Pascal one, which fpc names after its source:
    // unit zlib gives zlib_layout_c and zlib_layout.
    const std::string cProgram = (directory / (program + "_c")).string();
    const std::string pascalSource = (directory / (program + ".pas")).string();
    const std::string pascalProgram = (directory / program).string();
    const std::string cOutput = cProgram + ".out";
    const std::string pascalOutput = pascalProgram + ".out";
    const std::string log = (directory / (program + ".log")).string();
    try {
        ReplaceFileAtomically(cSource,
                              c_import::LayoutProgramC(records, AbsolutePath(test.header)));
        ReplaceFileAtomically(pascalSource,
                              c_import::LayoutProgramPascal(records, program, test.unitName));
    } catch (const std::exception& error) {
        ReportError(Program, std::string("the layout programs are not written: ") + error.what());
        return ExitNotBuilt;
    }
    // The conversion's own include directories and macros are passed on, since other ones could
    // change the records that the C compiler sees.
    std::vector<std::string> cc = {"cc"};
    for (const std::string& include : test.includeDirectories)
        cc.insert(cc.end(), {"-I", AbsolutePath(include)});
    for (const std::string& define : test.defines)
        cc.insert(cc.end(), {"-D", define});
    cc.insert(cc.end(), {"-o", cProgram, cSource});
    // The && stops at the first failure, so nothing runs until both programs are built and only
    // one failure is reported. The builds share the log; each run gets a file of its own because
    // its output is the data compared below.
    const bool built =
        Step(cc, directory.string(), log, "the C layout program " + cSource + " does not build") &&
        Step({"fpc", "-vew", pascalSource}, directory.string(), log,
             "the Pascal layout program " + pascalSource + " does not build") &&
        Step({cProgram}, directory.string(), cOutput, cProgram + " does not run") &&
        Step({pascalProgram}, directory.string(), pascalOutput, pascalProgram + " does not run");
    std::error_code ignored;
    // Step has already copied a failed build's log into its message, so the log can go on either
    // outcome.
    fs::remove(log, ignored);
    if (!built)
        return ExitNotBuilt;
    c_import::LayoutComparison comparison;
    try {
        comparison = c_import::CompareLayouts(ReadWholeFile(cOutput), ReadWholeFile(pascalOutput));
    } catch (const std::exception& error) {
        ReportError(Program,
                    std::string("the layout programs' output is not read: ") + error.what());
        return ExitNotBuilt;
    }
    fs::remove(cOutput, ignored);
    fs::remove(pascalOutput, ignored);
    for (const std::string& difference : comparison.differences)
        std::printf("%s\n", difference.c_str());
    // The differences go to standard output and their count to standard error: 2 differences among
    // 40 values give "2 of 40 sizes and offsets differ from C's".
    if (!comparison.differences.empty()) {
        ReportError(Program, std::to_string(comparison.differences.size()) + " of " +
                                 std::to_string(comparison.compared) +
                                 " sizes and offsets differ from C's");
        return ExitDiffers;
    }
    std::printf("layout: %zu records, %zu sizes and offsets as C has them\n", records.size(),
                comparison.compared);
    return 0;
}

} // namespace oriel
