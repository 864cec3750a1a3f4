// tessel --modern on the library headers it is tested with. The engine alone on the six, sqlite3.h
// (the largest) first: goal, sqlite3.h converted in under a second. Then the tessel program on
// zlib.h, sqlite3.h and png.h next to `gcc -E` preprocessing the same header alone, paired run by
// run in one process: goal, the median conversion within 1.5 times the median preprocessing.
#include "c_import/convert_c_header.h"
#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

constexpr int PairedRuns = 21;

void ConvertHeader(benchmark::State& state, const std::string& header) {
    if (!fs::exists(header)) {
        state.SkipWithError((header + " is missing (scripts/setup installs it)").c_str());
        return;
    }
    oriel::c_import::UnitOptions options;
    options.unitName = fs::path(header).stem().string();
    options.library = options.unitName;
    options.header = header;
    std::size_t written = 0;
    for (auto _ : state)
        written = oriel::c_import::ConvertCHeader(header, {}, options).text.size();
    state.counters["unit_bytes"] = static_cast<double>(written);
}

fs::path BenchDirectory() {
    static const bench::ScratchDirectory dir("c-import-bench");
    return dir.Path();
}

std::string Tessel() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "tessel").string();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One iteration is PairedRuns pairs of runs, tessel then gcc -E, each timed on its own.
void TesselNextToGcc(benchmark::State& state, const std::string& header) {
    if (!fs::exists(header) || !fs::exists(Tessel())) {
        state.SkipWithError((header + " or the tessel program is missing").c_str());
        return;
    }
    const std::string name = fs::path(header).stem().string();
    const std::string unit = (BenchDirectory() / (name + ".pas")).string();
    const std::string preprocessed = (BenchDirectory() / (name + ".i")).string();
    bench::ChildOptions quiet;
    quiet.dropStandardError = true;
    std::vector<double> tessel, gcc;
    for (auto _ : state) {
        for (int run = 0; run < PairedRuns; ++run) {
            const bench::ChildRun convert = bench::RunChild(
                {Tessel(), "--modern", "--lib", name, "--unit", unit, header}, quiet);
            const bench::ChildRun preprocess =
                bench::RunChild({"gcc", "-E", header, "-o", preprocessed});
            if (!convert.Succeeded() || !preprocess.Succeeded()) {
                state.SkipWithError("tessel --modern or gcc -E failed");
                return;
            }
            tessel.push_back(convert.seconds);
            gcc.push_back(preprocess.seconds);
        }
        state.SetIterationTime(Median(tessel));
    }
    state.counters["tessel_ms"] = Median(tessel) * 1000;
    state.counters["gcc_E_ms"] = Median(gcc) * 1000;
    state.counters["ratio_to_gcc_E"] = Median(tessel) / Median(gcc);
}

BENCHMARK_CAPTURE(ConvertHeader, sqlite3, std::string("/usr/include/sqlite3.h"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertHeader, png, std::string("/usr/include/png.h"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertHeader, zlib, std::string("/usr/include/zlib.h"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertHeader, lzma, std::string("/usr/include/lzma.h"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertHeader, expat, std::string("/usr/include/expat.h"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertHeader, bzlib, std::string("/usr/include/bzlib.h"))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(TesselNextToGcc, zlib, std::string("/usr/include/zlib.h"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TesselNextToGcc, sqlite3, std::string("/usr/include/sqlite3.h"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TesselNextToGcc, png, std::string("/usr/include/png.h"))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
