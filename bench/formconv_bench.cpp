// A large form both ways with formconv next to Free Pascal in the same run: form text (about
// 7 MB) to a form file beside ObjectTextToBinary, and the form file (about 3 MB) back to text
// beside ObjectBinaryToText. Each run is a process of its own, so the figures include starting
// it; the ratio is ours over theirs, and the peak is each process's largest resident size.
// Goal: text to binary within 0.30 of the peer's time, binary to text within 0.25, and a
// peak of at most twice the larger of the two files plus 10 MB; --text of a 30 MB form file
// as well, within twice the file plus 10 MB.
// `bench_formconv_bench --make-form DIRECTORY` writes LARGE.TXT and LARGE.DFM for profiling.
#include "form_file/form_file_writer.h"
#include "form_file/form_output.h"
#include "form_file/form_text_reader.h"
#include "platform/exceptions.h"
#include "platform/pending_file.h"

#include "support/bench_support.h"
#include "support/scratch_directory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace bench = oriel::bench;

fs::path& MadeDirectory() {
    static fs::path dir;
    return dir;
}

fs::path BenchDirectory() {
    if (!MadeDirectory().empty())
        return MadeDirectory();
    // Removed when the benchmark ends, also when it fails.
    static const bench::ScratchDirectory dir("formconv-bench");
    return dir.Path();
}

fs::path FormconvProgram() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "formconv";
}

// A form of 4000 labelled edits in 40 panels, each panel with a 64 KB glyph: about 7 MB
// of form text.
std::string LargeFormText() {
    std::string t = "object Form1: TForm1\r\n  Caption = 'Large form'\r\n"
                    "  Font.Style = [fsBold]\r\n  TextHeight = 16\r\n";
    const std::size_t glyphBytes = 64 * 1024;
    for (int panel = 0; panel < 40; ++panel) {
        const std::string p = std::to_string(panel);
        t += "  object Panel" + p + ": TPanel\r\n    Left = " + p + "\r\n    Glyph.Data = {\r\n";
        for (std::size_t i = 0; i < glyphBytes; i += 32)
            t += "      " + std::string(64, '5') + "\r\n";
        t += "    }\r\n";
        for (int edit = 0; edit < 100; ++edit) {
            const std::string e = std::to_string(panel * 100 + edit);
            t += "    object Edit" + e +
                 ": TEdit\r\n      Left = 150\r\n      Top = " + std::to_string(edit * 24) +
                 "\r\n      Width = 247\r\n      Text = 'Value " + e +
                 "'#13#10'next'\r\n      Ratio = 0.125\r\n      Items = (\r\n        'a'\r\n" +
                 "        2)\r\n      TabOrder = " + std::to_string(edit) +
                 "\r\n      OnChange = EditChange\r\n    end\r\n";
        }
        t += "  end\r\n";
    }
    return t + "end\r\n";
}

// LARGE.TXT and LARGE.DFM, made on first use; false when they cannot be written.
bool MakeForm() {
    static const bool made = [] {
        const std::string text = LargeFormText();
        std::FILE* file = std::fopen((BenchDirectory() / "LARGE.TXT").c_str(), "wb");
        if (!file)
            return false;
        const bool written =
            std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fclose(file) == 0;
        oriel::WriteFormFile((BenchDirectory() / "LARGE.DFM").string(), oriel::ReadFormText(text));
        return written;
    }();
    return made;
}

// A peer program from its Pascal source, compiled on first use; empty when fpc fails.
std::string CompiledPeer(const fs::path& source) {
    const fs::path dir = BenchDirectory();
    const std::string command = "fpc -v0 -FE'" + dir.string() + "' -FU'" + dir.string() + "' '" +
                                source.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? (dir / source.stem()).string() : std::string();
}

const std::string& TextToBinaryPeer() {
    static const std::string peer =
        CompiledPeer(fs::path(ORIEL_SOURCE) / "bench/peers/textdfm.pas");
    return peer;
}

const std::string& BinaryToTextPeer() {
    static const std::string peer =
        CompiledPeer(fs::path(ORIEL_SOURCE) / "tests/fixtures/form_file/dfmtext.pas");
    return peer;
}

// Runs a program under /usr/bin/time with its standard output into the file output; the wall
// time, negative when it failed. peakMegabytes receives its largest resident size, which time
// measures in a process of its own (a child spawned from here would start from this
// process's peak).
double Run(const std::vector<std::string>& command, const std::string& output,
           double& peakMegabytes) {
    const std::string peakFile = (BenchDirectory() / "PEAK").string();
    std::vector<std::string> arguments = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
    arguments.insert(arguments.end(), command.begin(), command.end());
    bench::ChildOptions options;
    options.standardOutput = output;
    options.dropStandardError = true;
    const bench::ChildRun run = bench::RunChild(std::move(arguments), options);
    if (!run.Succeeded())
        return -1;
    const double seconds = run.seconds;
    std::FILE* peak = std::fopen(peakFile.c_str(), "r");
    long kilobytes = 0;
    if (!peak || std::fscanf(peak, "%ld", &kilobytes) != 1)
        kilobytes = -1;
    if (peak)
        std::fclose(peak);
    peakMegabytes = static_cast<double>(kilobytes) / 1024;
    return seconds;
}

// Runs ours and the peer by turns and reports both times, their ratio and both peaks.
template <typename Ours, typename Theirs>
void Paired(benchmark::State& state, const std::string& peer, const Ours& ours,
            const Theirs& theirs) {
    if (!fs::exists(FormconvProgram()) || !MakeForm() || peer.empty()) {
        state.SkipWithError("formconv is not built, the form cannot be written or fpc is missing");
        return;
    }
    double ourSeconds = 0, peerSeconds = 0, ourPeak = 0, peerPeak = 0;
    for (auto _ : state) {
        const double our = ours(ourPeak);
        const double their = theirs(peerPeak);
        if (our < 0 || their < 0) {
            state.SkipWithError("formconv or the peer failed");
            break;
        }
        state.SetIterationTime(our);
        ourSeconds += our;
        peerSeconds += their;
    }
    const double largerFile =
        static_cast<double>(std::max(fs::file_size(BenchDirectory() / "LARGE.TXT"),
                                     fs::file_size(BenchDirectory() / "LARGE.DFM")));
    state.counters["formconv_ms"] =
        benchmark::Counter(ourSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["fpc_ms"] =
        benchmark::Counter(peerSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio_to_fpc"] = peerSeconds > 0 ? ourSeconds / peerSeconds : 0;
    state.counters["formconv_peak_MB"] = ourPeak;
    state.counters["fpc_peak_MB"] = peerPeak;
    state.counters["peak_bound_MB"] = 2 * largerFile / (1 << 20) + 10;
}

void BM_TextToBinary(benchmark::State& state) {
    const fs::path dir = BenchDirectory();
    const std::string text = (dir / "LARGE.TXT").string();
    Paired(
        state, TextToBinaryPeer(),
        [&](double& peak) {
            return Run({FormconvProgram().string(), text, (dir / "OURS.DFM").string()}, "/dev/null",
                       peak);
        },
        [&](double& peak) {
            return Run({TextToBinaryPeer(), text, (dir / "THEIRS.DFM").string()}, "/dev/null",
                       peak);
        });
}
BENCHMARK(BM_TextToBinary)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_BinaryToText(benchmark::State& state) {
    const fs::path dir = BenchDirectory();
    const std::string form = (dir / "LARGE.DFM").string();
    Paired(
        state, BinaryToTextPeer(),
        [&](double& peak) {
            return Run({FormconvProgram().string(), "--text", form}, (dir / "OURS.TXT").string(),
                       peak);
        },
        [&](double& peak) {
            return Run({BinaryToTextPeer(), form}, (dir / "THEIRS.TXT").string(), peak);
        });
}
BENCHMARK(BM_BinaryToText)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A form file of 30 MB, edits under one form, written as the writer streams it; made on first
// use, empty when it cannot be written.
std::string LargeFormFile30() {
    static const std::string made = [] {
        const std::string path = (BenchDirectory() / "LARGE30.DFM").string();
        try {
            oriel::PendingFile file(path);
            oriel::FormOutput output(file);
            oriel::FormFileWriter writer(output);
            writer.BeginRecord("TForm1", "Form1", {});
            writer.EndProperties();
            for (int edit = 0; output.Size() < (30u << 20); ++edit) {
                const std::string n = std::to_string(edit);
                writer.BeginRecord("TEdit", oriel::ShortString("Edit" + n), {});
                writer.Property({"Left", oriel::FormValue::Integer(edit % 400)});
                writer.Property({"Text", oriel::FormValue::String("Value " + n)});
                writer.EndProperties();
                writer.EndRecord();
            }
            writer.EndRecord();
            output.Flush();
            file.Commit();
        } catch (const oriel::Exception&) {
            return std::string();
        }
        return path;
    }();
    return made;
}

// The peak of --text on the 30 MB form file, against its goal of twice the file and 10 MB.
void BM_BinaryToTextPeak30MB(benchmark::State& state) {
    const std::string form = LargeFormFile30();
    if (!fs::exists(FormconvProgram()) || form.empty()) {
        state.SkipWithError("formconv is not built or the form cannot be written");
        return;
    }
    double peak = 0;
    for (auto _ : state)
        if (Run({FormconvProgram().string(), "--text", form}, "/dev/null", peak) < 0) {
            state.SkipWithError("formconv failed");
            return;
        }
    const double megabytes = static_cast<double>(fs::file_size(form)) / (1 << 20);
    state.counters["form_MB"] = megabytes;
    state.counters["formconv_peak_MB"] = peak;
    state.counters["peak_bound_MB"] = 2 * megabytes + 10;
}
BENCHMARK(BM_BinaryToTextPeak30MB)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--make-form") {
        MadeDirectory() = argv[2];
        return MakeForm() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
