// A thousand forms of a realistic size (a dialog of 40 labelled controls, about 6 KB of
// form text each) in 10 directories: formconv's batch form on all cores against a loop of
// single conversions (one formconv process per form), and the batch to text against Free
// Pascal's ObjectBinaryToText reading the same binary files one process each.
#include "platform/dos_file.h"

#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

constexpr int FormCount = 1000;
constexpr int DirectoryCount = 10;

// The function-local static is made on the first call, and every tree and the compiled peer live
// under it.
fs::path BenchDirectory() {
    // Removed when the benchmark ends, also when it fails.
    static const bench::ScratchDirectory dir("formconv-batch");
    return dir.Path();
}

// build/bin, where this benchmark and formconv are built.
fs::path BinDirectory() {
    // The link names the running executable itself, so the result doesn't depend on the working
    // directory.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Single quotes stop the shell from splitting or expanding a path. This holds for paths that
// contain no single quote of their own.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Each of the 20 passes adds a label and an edit on one row. Rows are 20 apart: the last, i = 19,
// has Top = 8 + 20 * 19 = 388 and its edit ends at 408, inside the ClientHeight of 420.
std::string DialogText(int number) {
    const std::string n = std::to_string(number);
    std::string t = "object Dialog" + n + ": TDialog" + n +
                    "\r\n  Left = 200\r\n  Top = 108\r\n  BorderStyle = bsDialog\r\n"
                    "  Caption = 'Customer details " +
                    n +
                    "'\r\n  ClientHeight = 420\r\n  ClientWidth = 520\r\n"
                    "  Font.Color = clWindowText\r\n  Font.Height = -11\r\n"
                    "  Font.Name = 'MS Sans Serif'\r\n  Font.Style = []\r\n"
                    "  Position = poScreenCenter\r\n  TextHeight = 13\r\n";
    for (int i = 0; i < 20; ++i) {
        const std::string c = std::to_string(i);
        const std::string top = std::to_string(8 + 20 * i);
        t += "  object Label" + c + ": TLabel\r\n    Left = 8\r\n    Top = " + top +
             "\r\n    Width = 80\r\n    Height = 13\r\n    Caption = 'Field " + c +
             "'\r\n  end\r\n";
        // For c = 5 the text property is 'value '#39 + '5'#39, which stands for value '5'. It thus
        // exercises quoted runs, character codes and joined strings together.
        t += "  object Edit" + c + ": TEdit\r\n    Left = 96\r\n    Top = " + top +
             "\r\n    Width = 300\r\n    Height = 20\r\n    TabOrder = " + c +
             "\r\n    Text = 'value '#39 + '" + c +
             "'#39\r\n    OnChange = EditChange\r\n  end\r\n";
    }
    return t + "end\r\n";
}

// The tree of form text, made once; each run converts a fresh copy.
fs::path TextTree() {
    static const fs::path tree = [] {
        const fs::path root = BenchDirectory() / "text";
        for (int i = 0; i < FormCount; ++i) {
            // Form 237, for example, becomes d7/F237.TXT.
            const fs::path dir = root / ("d" + std::to_string(i % DirectoryCount));
            fs::create_directories(dir);
            oriel::ReplaceFileAtomically((dir / ("F" + std::to_string(i) + ".TXT")).string(),
                                         DialogText(i));
        }
        return root;
    }();
    return tree;
}

// Removing the old copy first clears what an earlier iteration wrote there, so each run starts
// from text files alone. The shared tree itself is never converted in place.
fs::path FreshCopy(const std::string& name) {
    const fs::path copy = BenchDirectory() / name;
    fs::remove_all(copy);
    fs::copy(TextTree(), copy, fs::copy_options::recursive);
    return copy;
}

// A shell that cannot be started gives a nonzero result too, so it counts as failure.
bool Shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

double Seconds(const std::string& command, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    // Shell stands before && so that the command still runs, and is timed, after an earlier
    // failure; ok stays false once any command has failed.
    ok = Shell(command) && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The peer program, compiled on first use; empty when fpc is missing.
std::string Peer() {
    // The result is kept even when it is empty, so a failed compilation isn't tried again.
    static const std::string program = [] {
        const fs::path dir = BenchDirectory();
        const std::string source =
            std::string(ORIEL_SOURCE) + "/tests/fixtures/form_file/dfmtext.pas";
        // -FE and -FU send the program and its unit files to the scratch directory, leaving the
        // source tree untouched.
        return Shell("fpc -v0 -FE" + Quoted(dir) + " -FU" + Quoted(dir) + " '" + source +
                     "' >/dev/null 2>&1")
                   ? (dir / "dfmtext").string()
                   : std::string();
    }();
    return program;
}

void BatchOnAllCoresAgainstSingleConversions(benchmark::State& state) {
    const fs::path formconv = BinDirectory() / "formconv";
    double batch = 0, single = 0;
    bool ok = true;
    for (auto _ : state) {
        // Copying happens outside Seconds, so it doesn't enter the counters, though the
        // benchmark's own reported time includes it.
        const fs::path one = FreshCopy("batch");
        batch += Seconds(Quoted(formconv) + " -q -b -s " + Quoted(one), ok);
        const fs::path two = FreshCopy("single");
        // ${f%.TXT}.DFM turns F237.TXT into F237.DFM. The exit makes the first failure end the
        // loop and reach ok.
        single += Seconds("for f in " + Quoted(two) + "/*/*.TXT; do " + Quoted(formconv) +
                              " \"$f\" \"${f%.TXT}.DFM\" || exit 1; done",
                          ok);
    }
    if (!ok)
        state.SkipWithError("a conversion failed");
    state.counters["batch_ms"] = 1000 * batch / static_cast<double>(state.iterations());
    state.counters["single_ms"] = 1000 * single / static_cast<double>(state.iterations());
    // Both sums cover the same iterations, so no averaging is needed; below 1 the batch is faster.
    state.counters["ratio"] = batch / single;
}
BENCHMARK(BatchOnAllCoresAgainstSingleConversions)->Unit(benchmark::kMillisecond)->Iterations(3);

void BatchToTextAgainstFreePascal(benchmark::State& state) {
    const std::string peer = Peer();
    if (peer.empty()) {
        state.SkipWithError("fpc is not installed");
        return;
    }
    const fs::path formconv = BinDirectory() / "formconv";
    const fs::path binaries = FreshCopy("binaries");
    // Untimed preparation: the text is converted once, then removed only if that succeeded,
    // leaving binary forms for both sides to read.
    bool ok = Shell(Quoted(formconv) + " -q -b -s " + Quoted(binaries)) &&
              Shell("rm -f " + Quoted(binaries) + "/*/*.TXT");
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        ours += Seconds(Quoted(formconv) + " -q -t -s " + Quoted(binaries), ok);
        // The peer writes to standard output, and the .PEER suffix keeps its results from
        // overwriting any .TXT or .DFM file. Later iterations reuse the same tree and truncate
        // these files.
        theirs += Seconds("for f in " + Quoted(binaries) + "/*/*.DFM; do '" + peer +
                              "' \"$f\" >\"${f%.DFM}.PEER\" || exit 1; done",
                          ok);
    }
    if (!ok)
        state.SkipWithError("a conversion failed");
    state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
    state.counters["fpc_ms"] = 1000 * theirs / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / theirs;
}
BENCHMARK(BatchToTextAgainstFreePascal)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// This defines main, so it must stand outside the unnamed namespace.
BENCHMARK_MAIN();
