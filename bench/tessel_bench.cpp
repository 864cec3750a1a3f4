// Converting a large C header (about 10 MB of realistic declarations, with a .DEF of 5 000
// exports) with tessel next to h2pas -d on the same input in the same run, and at half and
// double the size to show the growth. Goal: tessel within a tenth of h2pas's time, growing
// linearly, its peak memory the same at every size. The headers are made once per size by the
// generator below; `bench_tessel_bench --make-header MEGABYTES DIRECTORY` writes one (and its
// .DEF) for profiling.
#include "support/bench_support.h"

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

fs::path& MadeDirectory() {
    static fs::path dir;
    return dir;
}

fs::path BenchDirectory() {
    if (!MadeDirectory().empty())
        return MadeDirectory();
    static const fs::path dir = bench::MakeScratchDirectory("tessel-bench");
    return dir;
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

// The header MEGABYTES.H and its definition file MEGABYTES.DEF, made on first use; false when
// they cannot be written.
bool MakeHeader(std::size_t megabytes, fs::path& header) {
    static std::map<std::size_t, fs::path> made;
    if (const auto found = made.find(megabytes); found != made.end()) {
        header = found->second;
        return true;
    }
    header = BenchDirectory() / ("big" + std::to_string(megabytes) + ".h");
    std::FILE* file = std::fopen(header.c_str(), "wb");
    std::FILE* definition =
        std::fopen((BenchDirectory() / ("BIG" + std::to_string(megabytes) + ".DEF")).c_str(), "wb");
    if (!file || !definition)
        return false;
    std::fputs("#ifndef _BIG_H\n#define _BIG_H\n#include <windows.h>\n\n", file);
    std::fputs("LIBRARY     BIG\r\nEXPORTS\r\n", definition);
    std::size_t size = 0;
    int ordinal = 0;
    for (int n = 1; size < megabytes * Megabyte; ++n) {
        const std::string text = Declarations(n);
        std::fwrite(text.data(), 1, text.size(), file);
        size += text.size();
        for (const char* routine : {"ITEMOPEN", "ITEMCLOSE", "ITEMSET"})
            if (ordinal < Exports)
                std::fprintf(definition, "    %s%-24d @%d\r\n", routine, n, ++ordinal);
    }
    std::fputs("\n#endif /* _BIG_H */\n", file);
    const bool written = std::fclose(file) == 0 && std::fclose(definition) == 0;
    if (written)
        made[megabytes] = header;
    return written;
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

std::map<std::size_t, double>& TesselSeconds() {
    static std::map<std::size_t, double> seconds;
    return seconds;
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
    if (state.iterations() > 0)
        TesselSeconds()[megabytes] = ourSeconds / static_cast<double>(state.iterations());
}

BENCHMARK(BM_ConvertHeader)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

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
    const auto& seconds = TesselSeconds();
    if (seconds.count(5) && seconds.count(10) && seconds.count(20))
        std::printf("tessel growth: 5 -> 10 MB x%.2f, 10 -> 20 MB x%.2f (linear: x2.00)\n",
                    seconds.at(10) / seconds.at(5), seconds.at(20) / seconds.at(10));
    std::error_code ec;
    fs::remove_all(BenchDirectory(), ec);
    return 0;
}
