// A large form both ways: form text to a form file, and a form file back to form text next
// to Free Pascal's ObjectBinaryToText printing the same file in the same run (the peer's
// time includes starting its process, which the form's size makes small).
#include "generators/form_binary_reader.h"
#include "generators/form_file_writer.h"
#include "generators/form_text_reader.h"
#include "generators/form_text_writer.h"
#include "platform/dos_file.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path BenchDirectory() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "formconv-bench-XXXXXX").string();
        return fs::path(::mkdtemp(pattern.data()) ? pattern : "");
    }();
    return dir;
}

// A form of 4000 labelled edits in 40 panels, each panel with a 64 KB glyph: about 7 MB
// of form text.
const std::string& LargeFormText() {
    static const std::string text = [] {
        std::string t = "object Form1: TForm1\r\n  Caption = 'Large form'\r\n"
                        "  Font.Style = [fsBold]\r\n  TextHeight = 16\r\n";
        const std::string glyph(64 * 1024, '\x5A');
        for (int panel = 0; panel < 40; ++panel) {
            const std::string p = std::to_string(panel);
            t +=
                "  object Panel" + p + ": TPanel\r\n    Left = " + p + "\r\n    Glyph.Data = {\r\n";
            for (std::size_t i = 0; i < glyph.size(); i += 32)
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
    }();
    return text;
}

std::string LargeFormFile() {
    static const std::string path = [] {
        const std::string p = (BenchDirectory() / "LARGE.DFM").string();
        oriel::WriteFormFile(p, oriel::ReadFormText(LargeFormText()));
        return p;
    }();
    return path;
}

// The peer program, compiled on first use; empty when fpc is missing.
std::string Peer() {
    static const std::string program = [] {
        const fs::path dir = BenchDirectory();
        const std::string source = (fs::path(__FILE__).parent_path().parent_path() /
                                    "tests/fixtures/generators/forms/dfmtext.pas")
                                       .string();
        const std::string command = "fpc -v0 -FE'" + dir.string() + "' -FU'" + dir.string() +
                                    "' '" + source + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0 ? (dir / "dfmtext").string() : std::string();
    }();
    return program;
}

void TextToFormFile(benchmark::State& state) {
    const std::string& text = LargeFormText();
    for (auto _ : state)
        benchmark::DoNotOptimize(oriel::FormFileImage(oriel::ReadFormText(text)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(TextToFormFile)->Unit(benchmark::kMillisecond);

void FormFileToTextBesideFreePascal(benchmark::State& state) {
    const std::string path = LargeFormFile();
    const std::string peer = Peer();
    if (peer.empty()) {
        state.SkipWithError("fpc is not installed");
        return;
    }
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const std::string text = oriel::FormText(oriel::ReadFormFile(oriel::ReadWholeFile(path)));
        oriel::ReplaceFileAtomically((BenchDirectory() / "OURS.TXT").string(), text);
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        start = std::chrono::steady_clock::now();
        const std::string command =
            "'" + peer + "' '" + path + "' >'" + (BenchDirectory() / "THEIRS.TXT").string() + "'";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the peer failed");
            return;
        }
        theirs += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ours_ms"] = 1000 * ours / static_cast<double>(state.iterations());
    state.counters["fpc_ms"] = 1000 * theirs / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / theirs;
}
BENCHMARK(FormFileToTextBesideFreePascal)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
