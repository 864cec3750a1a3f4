// Converting large 16-bit resource files: throughput and peak memory of the resconv program
// for 1 MB, 64 MB and 256 MB inputs, next to cp copying the same file in the same run. No other
// program converts 16-bit resource files, so cp's plain copy is the yardstick: the converter
// reads and writes every byte once, as cp does, and should stay within twice its time while its
// memory stays flat whatever the size. --all-types writes its target whole or not at all, so
// its data is on the disk before the target is replaced; its yardstick is a durable copy,
// `cp FILE COPY && sync COPY`, run by turns with it on a 1 MB and a 100 MB mixed file (goal:
// the median time within 1.10 of the durable copy's in every run of the benchmark; the highest
// ratio of a single pair shows how far the disk's other work moves one).
#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

void PutWord(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// A 16-bit resource file of about megabytes MB: bitmaps of about 1 MB each, numbered and
// named by turns, with odd sizes so that every entry needs alignment in the target.
std::string MakeSource(const fs::path& dir, int megabytes) {
    const fs::path path = dir / ("source-" + std::to_string(megabytes) + ".res");
    if (fs::exists(path))
        return path.string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    std::vector<char> data(1 << 20);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 31 % 251);
    for (int n = 0; n < megabytes; ++n) {
        std::string header = "\xFF";
        PutWord(header, 2);
        if (n % 2 == 0) {
            header += '\xFF';
            PutWord(header, static_cast<std::uint16_t>(n + 1));
        } else {
            header += "BITMAP" + std::to_string(n);
            header += '\0';
        }
        PutWord(header, 0x1030);
        const std::uint32_t size = static_cast<std::uint32_t>(data.size()) - 1 - n % 3;
        for (int i = 0; i < 4; ++i)
            header += static_cast<char>((size >> (8 * i)) & 0xFF);
        std::fwrite(header.data(), 1, header.size(), file);
        std::fwrite(data.data(), 1, size, file);
    }
    std::fclose(file);
    return path.string();
}

// A mixed 16-bit resource file of about megabytes MB for --all-types: per megabyte one RC data
// entry of about 1 MB (copied) and 64 string tables, menus and accelerator tables (converted).
std::string MakeMixedSource(const fs::path& dir, int megabytes) {
    const fs::path path = dir / ("mixed-" + std::to_string(megabytes) + ".res");
    if (fs::exists(path))
        return path.string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    const auto entry = [file](std::uint16_t type, std::uint16_t id, const std::string& data) {
        std::string header = "\xFF";
        PutWord(header, type);
        header += '\xFF';
        PutWord(header, id);
        PutWord(header, 0x1030);
        const auto size = static_cast<std::uint32_t>(data.size());
        for (int i = 0; i < 4; ++i)
            header += static_cast<char>((size >> (8 * i)) & 0xFF);
        std::fwrite(header.data(), 1, header.size(), file);
        std::fwrite(data.data(), 1, data.size(), file);
    };
    std::string strings;
    for (int i = 0; i < 16; ++i)
        strings += std::string(1, '\x0B') + "Caf\xE9 string";
    const std::string menu = std::string("\0\0\0\0\x80\0\x65\0&Exit\0", 14);
    const std::string accelerators("\x80\x70\0\x65\0", 5);
    std::string data(1 << 20, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 31 % 251);
    for (int n = 0; n < megabytes; ++n) {
        entry(10, static_cast<std::uint16_t>(n + 1), data.substr(0, data.size() - 1 - n % 3));
        for (int i = 0; i < 64; ++i) {
            const auto id = static_cast<std::uint16_t>(n * 64 + i + 1);
            entry(6, id, strings);
            entry(4, id, menu);
            entry(9, id, accelerators);
        }
    }
    std::fclose(file);
    return path.string();
}

fs::path BenchDirectory() {
    static const bench::ScratchDirectory dir("resconv-bench");
    return dir.Path();
}

std::string Resconv() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "resconv").string();
}

void BM_ConvertResFile(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    if (!fs::exists(Resconv())) {
        state.SkipWithError("build the resconv program first");
        return;
    }
    const std::string source = MakeSource(BenchDirectory(), megabytes);
    const std::string target = (BenchDirectory() / "target.res").string();
    const std::string copy = (BenchDirectory() / "copy.res").string();
    if (source.empty()) {
        state.SkipWithError("cannot write the source file");
        return;
    }
    // What the program needs before it converts anything: the libraries it is linked with.
    const bench::ChildRun idle = bench::RunChild({Resconv(), "--help"});
    double convertSeconds = 0, cpSeconds = 0;
    long peak = 0, cpPeak = 0;
    for (auto _ : state) {
        const bench::ChildRun convert = bench::RunChild({Resconv(), "--quiet", source, target});
        const bench::ChildRun cp = bench::RunChild({"cp", source, copy});
        if (!convert.Succeeded() || !cp.Succeeded()) {
            state.SkipWithError("resconv or cp failed");
            break;
        }
        state.SetIterationTime(convert.seconds);
        convertSeconds += convert.seconds;
        cpSeconds += cp.seconds;
        peak = std::max(peak, convert.peakKilobytes);
        cpPeak = std::max(cpPeak, cp.peakKilobytes);
        fs::remove(target);
        fs::remove(copy);
    }
    const auto size = static_cast<std::int64_t>(fs::file_size(source));
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["cp_ms"] =
        benchmark::Counter(cpSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_cp"] = cpSeconds > 0 ? convertSeconds / cpSeconds : 0;
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024;
    state.counters["startup_rss_MB"] = static_cast<double>(idle.peakKilobytes) / 1024;
    state.counters["cp_peak_rss_MB"] = static_cast<double>(cpPeak) / 1024;
}

// --all-types on a mixed file next to a durable copy of it (cp, then sync of the copy), by
// turns, each pair starting with the other one.
void BM_ConvertAllTypes(benchmark::State& state) {
    const int megabytes = static_cast<int>(state.range(0));
    if (!fs::exists(Resconv())) {
        state.SkipWithError("build the resconv program first");
        return;
    }
    const std::string source = MakeMixedSource(BenchDirectory(), megabytes);
    const std::string target = (BenchDirectory() / "target.res").string();
    const std::string copy = (BenchDirectory() / "copy.res").string();
    if (source.empty()) {
        state.SkipWithError("cannot write the source file");
        return;
    }
    const auto convert = [&] {
        return bench::RunChild({Resconv(), "--all-types", "--quiet", source, target});
    };
    // The durable copy's time; negative when cp or sync failed.
    const auto durableCopy = [&] {
        const bench::ChildRun cp = bench::RunChild({"cp", source, copy});
        const bench::ChildRun sync = bench::RunChild({"sync", copy});
        return cp.Succeeded() && sync.Succeeded() ? cp.seconds + sync.seconds : -1.0;
    };
    std::vector<double> convertSeconds, copySeconds;
    double highestRatio = 0;
    long peak = 0;
    for (auto _ : state) {
        bench::ChildRun converted;
        double copied = 0;
        if (convertSeconds.size() % 2 == 0) {
            converted = convert();
            copied = durableCopy();
        } else {
            copied = durableCopy();
            converted = convert();
        }
        if (!converted.Succeeded() || copied < 0) {
            state.SkipWithError("resconv, cp or sync failed");
            break;
        }
        state.SetIterationTime(converted.seconds);
        convertSeconds.push_back(converted.seconds);
        copySeconds.push_back(copied);
        highestRatio = std::max(highestRatio, converted.seconds / copied);
        peak = std::max(peak, converted.peakKilobytes);
        fs::remove(target);
        fs::remove(copy);
    }
    const double convertMedian = bench::Median(convertSeconds);
    const double copyMedian = bench::Median(copySeconds);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(source)));
    state.counters["cp_sync_ms"] = copyMedian * 1000;
    state.counters["ratio_to_cp_sync"] = copyMedian > 0 ? convertMedian / copyMedian : 0;
    state.counters["highest_ratio"] = highestRatio;
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024;
}

BENCHMARK(BM_ConvertAllTypes)
    ->Arg(1)
    ->Arg(100)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ConvertResFile)
    ->Arg(1)
    ->Arg(64)
    ->Arg(256)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
