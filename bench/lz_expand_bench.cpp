// Expanding a 64 MB file of the Microsoft compression format: our LZCopy, as the installer
// calls it, next to a minimal program calling libmspack's extract with its default I/O
// (szdd_extract, built beside this benchmark), on the same file in the same run. LZCopy
// should take at most 0.4 of the minimal program's time. The input is made once by
// mscompress, which takes a while at this size.
#include "platform/lz_expand.h"

#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

constexpr std::size_t Megabyte = 1 << 20;

fs::path BenchDirectory() {
    static const bench::ScratchDirectory dir("lz-expand-bench");
    return dir.Path();
}

// Library-like bytes: runs of words that compress well, mixed with noise that does not.
bool WriteSample(const fs::path& path, std::size_t size) {
    static const char* const words[] = {"procedure ", "begin ",  "end;\r\n",
                                        "ORIEL ",     "TForm1 ", "0x3E8 "};
    std::mt19937 random(1);
    std::string bytes;
    bytes.reserve(size + 16);
    while (bytes.size() < size) {
        if (random() % 4 == 0)
            bytes += static_cast<char>(random() & 0xFF);
        else
            bytes += words[random() % 6];
    }
    bytes.resize(size);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// The compressed input, made on first use; empty when that fails.
std::string CompressedSample(std::size_t megabytes) {
    static std::string compressed;
    if (!compressed.empty())
        return compressed;
    const fs::path original = BenchDirectory() / "SAMPLE.DLL";
    if (!WriteSample(original, megabytes * Megabyte))
        return {};
    if (std::system(("mscompress '" + original.string() + "' >/dev/null").c_str()) != 0)
        return {};
    compressed = original.string() + "_";
    return compressed;
}

// The minimal libmspack program; the wall time, or a negative time when it failed.
double RunSzddExtract(const std::string& source, const std::string& target) {
    const std::string program =
        (fs::read_symlink("/proc/self/exe").parent_path() / "szdd_extract").string();
    const bench::ChildRun run = bench::RunChild({program, source, target});
    return run.Succeeded() ? run.seconds : -1;
}

// Our stand-in, as the installer calls it; negative when the copy failed.
double RunLzCopy(const std::string& source, const std::string& target) {
    const auto start = std::chrono::steady_clock::now();
    oriel::OFSTRUCT sourceInfo, targetInfo;
    const oriel::HFILE in =
        oriel::LZOpenFile(source, sourceInfo, oriel::OF_READ | oriel::OF_SHARE_DENY_NONE);
    const oriel::HFILE out = oriel::LZOpenFile(target, targetInfo, oriel::OF_CREATE);
    const std::int64_t copied = oriel::LZCopy(in, out);
    oriel::LZClose(in);
    oriel::LZClose(out);
    if (copied < 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ExpandSzdd(benchmark::State& state) {
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    const std::string source = CompressedSample(megabytes);
    if (source.empty()) {
        state.SkipWithError("cannot make the compressed sample (is mscompress installed?)");
        return;
    }
    const std::string ours = (BenchDirectory() / "ours.dll").string();
    const std::string peer = (BenchDirectory() / "peer.dll").string();
    double ourSeconds = 0, extractSeconds = 0;
    for (auto _ : state) {
        const double lzCopy = RunLzCopy(source, ours);
        const double extract = RunSzddExtract(source, peer);
        if (lzCopy < 0 || extract < 0) {
            state.SkipWithError("LZCopy or szdd_extract failed");
            break;
        }
        state.SetIterationTime(lzCopy);
        ourSeconds += lzCopy;
        extractSeconds += extract;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * megabytes * Megabyte));
    state.counters["lzcopy_ms"] =
        benchmark::Counter(ourSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["extract_ms"] =
        benchmark::Counter(extractSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_extract"] = extractSeconds > 0 ? ourSeconds / extractSeconds : 0;
}

BENCHMARK(BM_ExpandSzdd)->Arg(64)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
