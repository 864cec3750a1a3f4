// Case-blind lookup in a big directory: the path layer's NativePath of 100 000 names in a
// directory of 20 000 entries, next to a plain stat() of the same files in the same run. Names
// are asked for as they are spelled on the disk and in upper case (the case a DOS program
// gives them, which needs a listing of the directory to match); the lookup should stay within
// three times the stat() of the real names.
#include "platform/dos_path.h"

#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

constexpr int Entries = 20'000;
constexpr int Lookups = 100'000;

fs::path BenchDirectory() {
    static const bench::ScratchDirectory dir("path-lookup-bench");
    return dir.Path();
}

// Unit names as people have them: mixed case, a unit and its form side by side.
std::vector<std::string> MakeDirectory(const fs::path& dir) {
    std::vector<std::string> names;
    for (int i = 0; names.size() < Entries; ++i) {
        const std::string stem = "Unit" + std::to_string(i);
        names.push_back(stem + ".pas");
        names.push_back(stem + ".dfm");
    }
    for (const std::string& name : names)
        std::ofstream(dir / name);
    return names;
}

std::string Upper(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void BM_CaseBlindLookup(benchmark::State& state) {
    const bool otherCase = state.range(0) != 0;
    const fs::path dir = BenchDirectory();
    static const std::vector<std::string> names = MakeDirectory(dir);
    std::vector<std::string> real, asked;
    for (int i = 0; i < Lookups; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i * 7919) % names.size()];
        real.push_back((dir / name).string());
        asked.push_back((dir / (otherCase ? Upper(name) : name)).string());
    }
    double lookupSeconds = 0, statSeconds = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const std::string& path : asked)
            found += oriel::NativePath(path).size();
        const double lookup =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        struct stat status {};
        for (const std::string& path : real)
            found += ::stat(path.c_str(), &status) == 0;
        const double plain =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(lookup);
        lookupSeconds += lookup;
        statSeconds += plain;
    }
    benchmark::DoNotOptimize(found);
    state.counters["stat_ms"] =
        benchmark::Counter(statSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_stat"] = statSeconds > 0 ? lookupSeconds / statSeconds : 0;
}

BENCHMARK(BM_CaseBlindLookup)
    ->ArgName("other_case")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
