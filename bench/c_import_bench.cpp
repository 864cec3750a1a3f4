// tessel --modern's engine on the six library headers it is tested with, sqlite3.h (the
// largest) first. Goal: sqlite3.h converted in under a second.
#include "c_import/convert_c_header.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void ConvertHeader(benchmark::State& state, const std::string& header) {
    if (!std::filesystem::exists(header)) {
        state.SkipWithError((header + " is missing (scripts/setup installs it)").c_str());
        return;
    }
    oriel::c_import::UnitOptions options;
    options.unitName = std::filesystem::path(header).stem().string();
    options.library = options.unitName;
    options.header = header;
    std::size_t written = 0;
    for (auto _ : state)
        written = oriel::c_import::ConvertCHeader(header, {}, options).text.size();
    state.counters["unit_bytes"] = static_cast<double>(written);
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

} // namespace

BENCHMARK_MAIN();
