// Converting a large C header (about 10 MB of realistic declarations, with a .DEF of 5 000
// exports) with tessel next to h2pas -d on the same input in the same run, and at half and
// double the size. Goal: tessel within a tenth of h2pas's time, its peak memory the same at
// every size. The growth is measured paired: tessel on N and 2N MB by turns in the same run,
// the ratio of the median times (goal: linear, x2). A large definition file: a 2 MB header
// with a .DEF of 128 000 exports (about 3.2 MB) next to the same header without one, by turns
// (goal: within 1.3 times the time without it, a peak of at most 10 MB plus the .DEF's size).
// The headers are made once per size by the generator below; `bench_tessel_bench
// --make-header MEGABYTES DIRECTORY` writes one (and its .DEF) for profiling.
#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

constexpr std::size_t Megabyte = 1 << 20;
constexpr int Exports = 5000;
constexpr int LargeDefinitionExports = 128000;
constexpr std::size_t LargeDefinitionHeaderMegabytes = 2;

fs::path& MadeDirectory() {
    static fs::path dir;
    return dir;
}

fs::path BenchDirectory() {
    if (!MadeDirectory().empty())
        return MadeDirectory();
    static const bench::ScratchDirectory dir("tessel-bench");
    return dir.Path();
}

fs::path TesselProgram() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "tessel";
}

// One group of declarations as a Windows 3.1 DLL header has them; n numbers the names.
std::string Declarations(int n) {
    const std::string id = std::to_string(n);
    std::string text;
    switch (n % 4) {
    case 0:
        text += "/*\n * Group " + id + ": item records\n */\n";
        text += "#define ITEM_MAX" + id + "     0x" + std::to_string(n % 9000 + 1000) + "L\n";
        text += "#define ITEM_NAME" + id + "    32      /* longest name */\n";
        text +=
            "typedef struct tagITEM" + id + "\n{\n    int     nId;\n    char    szName[ITEM_NAME" +
            id +
            "];\n    LPSTR   lpszNote;       /* optional */\n    DWORD   dwFlags, dwSize;\n} ITEM" +
            id + ";\n";
        break;
    case 1:
        text += "// Group " + id + ": values and modes\n";
        text += "typedef union tagVALUE" + id +
                " {\n    long    lValue;\n    double  dValue;\n} VALUE" + id + ";\n";
        text += "typedef enum {\n    MODE" + id + "_A = 1, MODE" + id + "_B, MODE" + id +
                "_C\n} MODE" + id + ";\n";
        text += "typedef unsigned int UINT" + id + ";\n";
        break;
    case 2:
        text += "#ifdef STRICT\ntypedef HANDLE HITEM" + id +
                ";\n#else\ntypedef unsigned int HITEM" + id + ";\n#endif\n";
        text += "#if defined(WIN32)\n#pragma pack(4)\n#endif\n";
        break;
    default:
        text += "/* Group " + id + ": routines */\n";
        break;
    }
    text +=
        "int FAR PASCAL ItemOpen" + id + "(HWND hWnd, LPSTR lpszName, const char FAR *lpszMode);\n";
    text += "void FAR PASCAL ItemClose" + id + "(HANDLE hItem);\n";
    text += "LONG ItemValue" + id + "(int FAR *lpn, WORD w, DWORD dw);\n";
    text += "BOOL FAR PASCAL ItemSet" + id +
            "(HWND hWnd,   /* owner window */\n                    UINT uId, LPRECT lprc);\n";
    return text;
}

// The routines of each group that a definition file lists.
constexpr const char* ListedRoutines[] = {"ITEMOPEN", "ITEMCLOSE", "ITEMSET"};

// What a definition file lists, up to its number of exports.
enum class Listing {
    HeaderRoutines, // the header's routines, each name padded to a column as IMPDEF writes it
    AllExports,     // as many exports as asked for, one short line each, going on past the header
};

// Writes a header of about megabytes MB and its definition file; false when either cannot be
// written.
bool WriteHeader(std::size_t megabytes, const fs::path& header, const fs::path& definitionPath,
                 int exports, Listing listing) {
    std::FILE* file = std::fopen(header.c_str(), "wb");
    std::FILE* definition = std::fopen(definitionPath.c_str(), "wb");
    if (!file || !definition) {
        if (file)
            std::fclose(file);
        if (definition)
            std::fclose(definition);
        return false;
    }
    std::fputs("#ifndef _BIG_H\n#define _BIG_H\n#include <windows.h>\n\n", file);
    std::fputs("LIBRARY     BIG\r\nEXPORTS\r\n", definition);
    const auto list = [&](int n, int ordinal) {
        for (const char* routine : ListedRoutines)
            if (ordinal < exports) {
                ++ordinal;
                if (listing == Listing::AllExports)
                    std::fprintf(definition, "    %s%d @%d\r\n", routine, n, ordinal);
                else
                    std::fprintf(definition, "    %s%-24d @%d\r\n", routine, n, ordinal);
            }
        return ordinal;
    };
    std::size_t size = 0;
    int ordinal = 0;
    int n = 1;
    for (; size < megabytes * Megabyte; ++n) {
        const std::string text = Declarations(n);
        std::fwrite(text.data(), 1, text.size(), file);
        size += text.size();
        ordinal = list(n, ordinal);
    }
    std::fputs("\n#endif /* _BIG_H */\n", file);
    for (; listing == Listing::AllExports && ordinal < exports; ++n)
        ordinal = list(n, ordinal);
    const bool headerWritten = std::fclose(file) == 0;
    return std::fclose(definition) == 0 && headerWritten;
}

// The header bigMEGABYTES.h and its definition file BIGMEGABYTES.DEF, made on first use; false
// when they cannot be written.
bool MakeHeader(std::size_t megabytes, fs::path& header) {
    static std::map<std::size_t, fs::path> made;
    if (const auto found = made.find(megabytes); found != made.end()) {
        header = found->second;
        return true;
    }
    header = BenchDirectory() / ("big" + std::to_string(megabytes) + ".h");
    const fs::path definition = BenchDirectory() / ("BIG" + std::to_string(megabytes) + ".DEF");
    if (!WriteHeader(megabytes, header, definition, Exports, Listing::HeaderRoutines))
        return false;
    made[megabytes] = header;
    return true;
}

// The same 2 MB header twice: withdef.h beside WITHDEF.DEF of 128 000 exports, and nodef.h
// with no definition file; made on first use. False when they cannot be written.
bool MakeLargeDefinitionHeaders(fs::path& withDefinition, fs::path& withoutDefinition,
                                fs::path& definition) {
    withDefinition = BenchDirectory() / "withdef.h";
    withoutDefinition = BenchDirectory() / "nodef.h";
    definition = BenchDirectory() / "WITHDEF.DEF";
    static const bool made = [&] {
        std::error_code ec;
        return WriteHeader(LargeDefinitionHeaderMegabytes, withDefinition, definition,
                           LargeDefinitionExports, Listing::AllExports) &&
               fs::copy_file(withDefinition, withoutDefinition,
                             fs::copy_options::overwrite_existing, ec);
    }();
    return made;
}

// Runs a program with its output thrown away; the wall time, negative when it failed.
// peakMegabytes receives its largest resident size. h2pas reports the C it cannot parse and
// goes on; only tessel must succeed.
double Run(std::vector<std::string> arguments, double& peakMegabytes) {
    const bool mustSucceed = arguments[0] == TesselProgram();
    bench::ChildOptions options;
    options.dropStandardError = true;
    const bench::ChildRun run = bench::RunChild(std::move(arguments), options);
    if (!run.exited || (mustSucceed && run.exitStatus != 0))
        return -1;
    peakMegabytes = static_cast<double>(run.peakKilobytes) / 1024;
    return run.seconds;
}

void BM_ConvertHeader(benchmark::State& state) {
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    fs::path header;
    if (!fs::exists(TesselProgram()) || !MakeHeader(megabytes, header)) {
        state.SkipWithError("tessel is not built or the header cannot be written");
        return;
    }
    const std::string peerOutput = (BenchDirectory() / "h2pas.pas").string();
    double ourSeconds = 0, peerSeconds = 0, ourPeak = 0, peerPeak = 0;
    for (auto _ : state) {
        const double tessel = Run({TesselProgram().string(), "--yes", header.string()}, ourPeak);
        const double h2pas = Run({"h2pas", "-d", "-o", peerOutput, header.string()}, peerPeak);
        if (tessel < 0 || h2pas < 0) {
            state.SkipWithError("tessel or h2pas failed (is fp-utils installed?)");
            break;
        }
        state.SetIterationTime(tessel);
        ourSeconds += tessel;
        peerSeconds += h2pas;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(header)));
    state.counters["tessel_ms"] =
        benchmark::Counter(ourSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["h2pas_ms"] =
        benchmark::Counter(peerSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_h2pas"] = peerSeconds > 0 ? ourSeconds / peerSeconds : 0;
    state.counters["tessel_peak_MB"] = ourPeak;
    state.counters["h2pas_peak_MB"] = peerPeak;
}

BENCHMARK(BM_ConvertHeader)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The times and peaks of two conversions run by turns.
struct PairedRuns {
    std::vector<double> first, second;
    double firstPeak = 0, secondPeak = 0;
};

// Runs the two conversions once per iteration, each iteration starting with the other one;
// false, with the benchmark's error set, when one fails.
bool RunPaired(benchmark::State& state, const std::vector<std::string>& first,
               const std::vector<std::string>& second, PairedRuns& runs) {
    for (auto _ : state) {
        double firstPeak = 0, secondPeak = 0, firstSeconds = 0, secondSeconds = 0;
        if (runs.first.size() % 2 == 0) {
            firstSeconds = Run(first, firstPeak);
            secondSeconds = Run(second, secondPeak);
        } else {
            secondSeconds = Run(second, secondPeak);
            firstSeconds = Run(first, firstPeak);
        }
        if (firstSeconds < 0 || secondSeconds < 0) {
            state.SkipWithError("tessel failed");
            return false;
        }
        state.SetIterationTime(firstSeconds);
        runs.first.push_back(firstSeconds);
        runs.second.push_back(secondSeconds);
        runs.firstPeak = std::max(runs.firstPeak, firstPeak);
        runs.secondPeak = std::max(runs.secondPeak, secondPeak);
    }
    return true;
}

// Growth per doubling, paired: tessel on N MB and on 2N MB by turns.
void BM_Growth(benchmark::State& state) {
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    fs::path header, doubled;
    if (!fs::exists(TesselProgram()) || !MakeHeader(megabytes, header) ||
        !MakeHeader(2 * megabytes, doubled)) {
        state.SkipWithError("tessel is not built or the header cannot be written");
        return;
    }
    PairedRuns runs;
    if (!RunPaired(state, {TesselProgram().string(), "--yes", doubled.string()},
                   {TesselProgram().string(), "--yes", header.string()}, runs))
        return;
    const double small = bench::Median(runs.second), large = bench::Median(runs.first);
    state.counters["size_ms"] = small * 1000;
    state.counters["double_size_ms"] = large * 1000;
    state.counters["growth"] = small > 0 ? large / small : 0;
}

BENCHMARK(BM_Growth)->Arg(5)->Arg(10)->UseManualTime()->Iterations(5)->Unit(
    benchmark::kMillisecond);

// A 2 MB header with a .DEF of 128 000 exports next to the same header without one.
void BM_LargeDefinitionFile(benchmark::State& state) {
    fs::path withDefinition, withoutDefinition, definition;
    if (!fs::exists(TesselProgram()) ||
        !MakeLargeDefinitionHeaders(withDefinition, withoutDefinition, definition)) {
        state.SkipWithError("tessel is not built or the header cannot be written");
        return;
    }
    PairedRuns runs;
    if (!RunPaired(state, {TesselProgram().string(), "--yes", withDefinition.string()},
                   {TesselProgram().string(), "--yes", withoutDefinition.string()}, runs))
        return;
    const double with = bench::Median(runs.first), without = bench::Median(runs.second);
    state.counters["with_def_ms"] = with * 1000;
    state.counters["without_def_ms"] = without * 1000;
    state.counters["ratio_to_no_def"] = without > 0 ? with / without : 0;
    state.counters["with_def_peak_MB"] = runs.firstPeak;
    state.counters["without_def_peak_MB"] = runs.secondPeak;
    state.counters["peak_bound_MB"] =
        10 + static_cast<double>(fs::file_size(definition)) / static_cast<double>(Megabyte);
}

BENCHMARK(BM_LargeDefinitionFile)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--make-header") {
        MadeDirectory() = argv[3];
        fs::path header;
        const bool made = MakeHeader(std::strtoul(argv[2], nullptr, 10), header);
        std::printf("%s\n", made ? header.c_str() : "the header cannot be written");
        return made ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
