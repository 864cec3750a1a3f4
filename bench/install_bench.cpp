// The installer end to end: `install --target DIR` from a disk folder holding the installer,
// an ORIEL.DL_ made as the build makes it (the build's ORIEL.DLL grown to 16 and 64 MB with
// library-like bytes, compressed by mscompress) and its ORIEL.SUM, next to libmspack's extract
// of the same ORIEL.DL_ with its default I/O (szdd_extract, built beside this benchmark) in the
// same run. The installer expands, checks the library and its checksum, writes DELPHI.INI and
// syncs; it should take at most 0.4 of the extract's time, and its peak memory should stay
// within 10 MB of the program at rest (`install --version`) at every size. ORIEL_BENCH_INSTALL
// names another install program to measure.
#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

constexpr std::size_t Megabyte = 1 << 20;

fs::path BenchDirectory() {
    static const bench::ScratchDirectory dir("install-bench");
    return dir.Path();
}

fs::path BuildDirectory() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path Installer() {
    if (const char* other = std::getenv("ORIEL_BENCH_INSTALL"); other && *other)
        return other;
    return BuildDirectory() / "install";
}

std::string Quoted(const fs::path& path) {
    return '\'' + path.string() + '\'';
}

// The library: the build's ORIEL.DLL, then runs of words that compress well mixed with noise
// that does not, up to size; written a megabyte at a time, so that this process stays small.
bool WriteLibrary(const fs::path& path, std::size_t size) {
    static const char* const words[] = {"procedure ", "begin ",  "end;\r\n",
                                        "ORIEL ",     "TForm1 ", "0x3E8 "};
    std::error_code error;
    fs::copy_file(BuildDirectory() / "ORIEL.DLL", path, fs::copy_options::overwrite_existing,
                  error);
    if (error || fs::file_size(path) > size)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return false;
    std::mt19937 random(1);
    std::size_t left = size - fs::file_size(path);
    std::string piece;
    bool written = true;
    while (left > 0 && written) {
        piece.clear();
        while (piece.size() < std::min(left, Megabyte))
            piece += random() % 4 == 0 ? std::string(1, static_cast<char>(random() & 0xFF))
                                       : words[random() % 6];
        piece.resize(std::min(left, Megabyte));
        written = std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
        left -= piece.size();
    }
    return std::fclose(file) == 0 && written;
}

// A disk folder for a library of the given size: the installer, ORIEL.DL_ and ORIEL.SUM. Empty
// when it cannot be made.
fs::path MakeDisk(std::size_t megabytes) {
    const fs::path disk = BenchDirectory() / ("disk-" + std::to_string(megabytes));
    const fs::path pack = BenchDirectory() / "pack";
    fs::create_directories(disk);
    fs::create_directories(pack);
    const fs::path library = pack / "ORIEL.DLL";
    std::error_code error;
    fs::remove(pack / "ORIEL.DLL_", error);
    if (!WriteLibrary(library, megabytes * Megabyte) ||
        std::system(("mscompress " + Quoted(library) + " >/dev/null").c_str()) != 0 ||
        std::system(
            ("cd " + Quoted(pack) + " && sha256sum ORIEL.DLL >" + Quoted(disk / "ORIEL.SUM"))
                .c_str()) != 0)
        return {};
    fs::rename(pack / "ORIEL.DLL_", disk / "ORIEL.DL_", error);
    if (!error)
        fs::copy_file(Installer(), disk / "install", fs::copy_options::overwrite_existing, error);
    fs::remove_all(pack);
    return error ? fs::path() : disk;
}

// A Windows directory of the benchmark's own, for DELPHI.INI.
void UseOwnWindowsDirectory() {
    const fs::path windows = BenchDirectory() / "windows";
    fs::create_directories(windows);
    ::setenv("WINDIR", windows.c_str(), 1);
}

struct Run {
    double seconds = -1; // wall time; negative when the program failed
    double peakMegabytes = 0;
};

// Runs a program under /usr/bin/time, which measures its largest resident size in a process of
// its own (a child spawned from here would start from this process's peak).
Run RunMeasured(const std::vector<std::string>& command) {
    const std::string peakFile = (BenchDirectory() / "PEAK").string();
    std::vector<std::string> arguments = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
    arguments.insert(arguments.end(), command.begin(), command.end());
    bench::ChildOptions options;
    options.dropStandardError = true;
    const bench::ChildRun child = bench::RunChild(std::move(arguments), options);
    Run run;
    std::FILE* peak = std::fopen(peakFile.c_str(), "r");
    long kilobytes = 0;
    if (child.Succeeded() && peak && std::fscanf(peak, "%ld", &kilobytes) == 1) {
        run.seconds = child.seconds;
        run.peakMegabytes = static_cast<double>(kilobytes) / 1024;
    }
    if (peak)
        std::fclose(peak);
    return run;
}

void BM_InstallTarget(benchmark::State& state) {
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    if (!fs::exists(Installer()) || !fs::exists(BuildDirectory() / "ORIEL.DLL")) {
        state.SkipWithError("build the installer and ORIEL.DLL first");
        return;
    }
    const fs::path disk = MakeDisk(megabytes);
    if (disk.empty()) {
        state.SkipWithError("cannot make the disk (are mscompress and sha256sum installed?)");
        return;
    }
    UseOwnWindowsDirectory();
    const fs::path target = BenchDirectory() / "target";
    const fs::path extracted = BenchDirectory() / "extracted.dll";
    const std::string program = (disk / "install").string();
    const std::string extract = (BuildDirectory() / "szdd_extract").string();
    const Run rest = RunMeasured({program, "--version"});
    double installSeconds = 0, extractSeconds = 0, installPeak = 0, extractPeak = 0;
    for (auto _ : state) {
        fs::remove_all(target);
        fs::remove(extracted);
        const Run install = RunMeasured({program, "--target", target.string()});
        const Run peer = RunMeasured({extract, (disk / "ORIEL.DL_").string(), extracted.string()});
        if (rest.seconds < 0 || install.seconds < 0 || peer.seconds < 0 ||
            fs::file_size(target / "ORIEL.DLL") != megabytes * Megabyte) {
            state.SkipWithError("install or szdd_extract failed (is /usr/bin/time installed?)");
            break;
        }
        state.SetIterationTime(install.seconds);
        installSeconds += install.seconds;
        extractSeconds += peer.seconds;
        installPeak = std::max(installPeak, install.peakMegabytes);
        extractPeak = std::max(extractPeak, peer.peakMegabytes);
    }
    fs::remove_all(target);
    fs::remove(extracted);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * megabytes * Megabyte));
    state.counters["extract_ms"] =
        benchmark::Counter(extractSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_extract"] = extractSeconds > 0 ? installSeconds / extractSeconds : 0;
    state.counters["install_peak_MB"] = installPeak;
    state.counters["rest_peak_MB"] = rest.peakMegabytes;
    state.counters["above_rest_MB"] = installPeak - rest.peakMegabytes;
    state.counters["extract_peak_MB"] = extractPeak;
}

BENCHMARK(BM_InstallTarget)
    ->ArgName("MB")
    ->Arg(16)
    ->Arg(64)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
