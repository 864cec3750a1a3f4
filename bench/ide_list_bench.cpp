// Listing the Help menu with a big project open: `ide --list PROJECT` with the collection
// loaded on generated projects of 100, 1 000 and 10 000 units (units, forms and project file
// in one directory, forms spelt in another case than the project asks for), next to
// `ide --list` without a project in the same run. Each size prints its ratio to the run
// without a project and its growth from the size ten times smaller; the 10 000-unit project
// should list within five times the run without one, growing at most twelvefold per tenfold.
// Last, the processor time of the splash screen's wait. ORIEL_BENCH_IDE names another ide
// program to measure (its ORIEL.DLL beside it).
#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

fs::path BenchDirectory() {
    static const bench::ScratchDirectory dir("ide-list-bench");
    return dir.Path();
}

fs::path Ide() {
    if (const char* other = std::getenv("ORIEL_BENCH_IDE"); other && *other)
        return other;
    return fs::read_symlink("/proc/self/exe").parent_path() / "ide";
}

// A Windows directory whose DELPHI.INI loads the collection beside the ide program, with
// the splash screen's settings given.
std::string WindowsDirectory(const std::string& name, const std::string& splashSettings) {
    const fs::path windows = BenchDirectory() / name;
    fs::create_directories(windows);
    std::ofstream(windows / "DELPHI.INI")
        << "[Experts]\r\nOriel=" << (Ide().parent_path() / "ORIEL.DLL").string()
        << "\r\n[Oriel]\r\n"
        << splashSettings;
    return windows.string();
}

const std::string& NoSplash() {
    static const std::string windows = WindowsDirectory("no-splash", "Splash=no\r\n");
    return windows;
}

// UnitN.pas and UnitN.dfm for each unit; the project names them 'UnitN.pas' {FormN}, so each
// form's name (UnitN.DFM) is found only by a case-blind match.
std::string MakeProject(int units) {
    const fs::path dir = BenchDirectory() / ("project-" + std::to_string(units));
    const fs::path project = dir / "BIG.DPR";
    if (fs::exists(project))
        return project.string();
    fs::create_directories(dir);
    std::ofstream source(project);
    source << "program Big;\r\n\r\nuses\r\n  Forms";
    for (int i = 1; i <= units; ++i) {
        const std::string unit = "Unit" + std::to_string(i);
        source << ",\r\n  " << unit << " in '" << unit << ".pas' {Form" << i << "}";
        std::ofstream(dir / (unit + ".pas")) << "unit " << unit << ";\r\n";
        std::ofstream(dir / (unit + ".dfm")) << "object Form" << i << ": TForm\r\nend\r\n";
    }
    source << ";\r\n\r\nbegin\r\n  Application.Run;\r\nend.\r\n";
    return project.string();
}

struct Run {
    double seconds = -1; // wall time; negative when the program failed
    double cpuSeconds = 0;
};

// A run of the program to its end with the Windows directory given, its output dropped.
Run RunIde(std::vector<std::string> arguments, const std::string& windows) {
    bench::ChildOptions options;
    options.environment = {"WINDIR=" + windows, "QT_QPA_PLATFORM=offscreen"};
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).rfind("WINDIR=", 0) != 0 &&
            std::string_view(*variable).rfind("QT_QPA_PLATFORM=", 0) != 0)
            options.environment.emplace_back(*variable);
    const bench::ChildRun child = bench::RunChild(std::move(arguments), options);
    Run run;
    if (!child.Succeeded())
        return run;
    run.seconds = child.seconds;
    run.cpuSeconds = child.cpuSeconds;
    return run;
}

// Mean seconds per size, for the growth from one size to the next.
std::map<int, double>& MeanSeconds() {
    static std::map<int, double> means;
    return means;
}

void BM_ListWithProject(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    if (!fs::exists(Ide())) {
        state.SkipWithError("build the ide program first");
        return;
    }
    const std::string project = MakeProject(units);
    double withSeconds = 0, withoutSeconds = 0;
    for (auto _ : state) {
        const double with = RunIde({Ide().string(), "--list", project}, NoSplash()).seconds;
        const double without = RunIde({Ide().string(), "--list"}, NoSplash()).seconds;
        if (with < 0 || without < 0) {
            state.SkipWithError("ide --list failed");
            break;
        }
        state.SetIterationTime(with);
        withSeconds += with;
        withoutSeconds += without;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["no_project_ms"] = withoutSeconds * 1000 / iterations;
    state.counters["ratio_to_no_project"] = withoutSeconds > 0 ? withSeconds / withoutSeconds : 0;
    MeanSeconds()[units] = withSeconds / iterations;
    if (const auto smaller = MeanSeconds().find(units / 10); smaller != MeanSeconds().end())
        state.counters["growth_per_tenfold"] = MeanSeconds()[units] / smaller->second;
}

BENCHMARK(BM_ListWithProject)
    ->ArgName("units")
    ->Arg(100)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The splash screen's wait of 500 ms should sleep: the processor time it adds to a run
// without a splash screen, as a part of the wait's length.
void BM_SplashWait(benchmark::State& state) {
    if (!fs::exists(Ide())) {
        state.SkipWithError("build the ide program first");
        return;
    }
    static const std::string splash = WindowsDirectory("splash", "Delay=500\r\n");
    double waitCpu = 0, withSeconds = 0;
    for (auto _ : state) {
        const Run with = RunIde({Ide().string(), "--list"}, splash);
        const Run without = RunIde({Ide().string(), "--list"}, NoSplash());
        if (with.seconds < 0 || without.seconds < 0) {
            state.SkipWithError("ide --list failed");
            break;
        }
        state.SetIterationTime(with.seconds);
        withSeconds += with.seconds;
        waitCpu += with.cpuSeconds - without.cpuSeconds;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["wait_cpu_ms"] = waitCpu * 1000 / iterations;
    state.counters["wait_cpu_share"] = waitCpu / iterations / 0.5;
}

BENCHMARK(BM_SplashWait)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
