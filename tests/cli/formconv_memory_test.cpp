// The memory formconv --text takes for a large form file: within twice the file and 10 MB,
// the text neither held whole nor converted back whole to compare it with the file.
#include "form_file/form_conversion.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_output.h"
#include "platform/dos_file.h"
#include "platform/pending_file.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace oriel::test {
namespace {

constexpr std::uint64_t FormBytes = 30u << 20;
constexpr std::uint64_t Slack = 10u << 20;

// A form file of at least FormBytes, written as the writer streams it: under one form, edits
// (text about 1.7 times the file) or panels with a 64 KB glyph each (text 2.2 times the file).
void WriteLargeForm(const std::string& path, bool glyphs) {
    PendingFile file(path);
    FormOutput output(file);
    FormFileWriter writer(output);
    writer.BeginRecord("TForm1", "Form1", {});
    writer.Property({"Caption", FormValue::String("Large form")});
    writer.EndProperties();
    for (int child = 0; output.Size() < FormBytes; ++child) {
        const std::string n = std::to_string(child);
        writer.BeginRecord(glyphs ? "TPanel" : "TEdit",
                           ShortString((glyphs ? "Panel" : "Edit") + n), {});
        writer.Property({"Left", FormValue::Integer(child % 400)});
        if (glyphs) {
            writer.Property({"Glyph.Data", FormValue::Binary(std::string(64 * 1024, 'Z'))});
        } else {
            writer.Property({"Top", FormValue::Integer(child % 30000)});
            writer.Property({"Text", FormValue::String("Value " + n)});
            writer.Property({"OnChange", FormValue::Identifier("EditChange")});
        }
        writer.EndProperties();
        writer.EndRecord();
    }
    writer.EndRecord();
    output.Flush();
    file.Commit();
}

// formconv --text on the form, under /usr/bin/time: a process of its own, whose child's peak
// is formconv's alone (a child of the test would count the test's pages it started with).
struct PeakRun {
    ProgramRun run;
    std::uint64_t peakBytes = 0;
};

PeakRun RunToText(const TempDirectory& dir, const std::string& form) {
    const std::string peakFile = dir.File("PEAK");
    PeakRun peak;
    peak.run = RunProgram("/usr/bin/time", {"-f", "%M", "-o", peakFile,
                                            std::string(ORIEL_BIN) + "/formconv", "--text", form});
    peak.peakBytes = std::stoull("0" + ReadWholeFile(peakFile)) * 1024;
    return peak;
}

TEST(FormconvMemoryTest, ALargeFormFileBecomesTextWithinTwiceItsSizeAndTenMegabytes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "formconv built with the sanitizers takes their shadow memory as well";
#endif
    for (const bool glyphs : {false, true}) {
        const TempDirectory dir("formconv-memory");
        const std::string form = dir.File("LARGE.DFM");
        WriteLargeForm(form, glyphs);
        const std::uint64_t size = std::filesystem::file_size(form);
        const PeakRun peak = RunToText(dir, form);
        const std::string kind = glyphs ? "glyphs" : "edits";
        ASSERT_EQ(peak.run.status, 0) << kind << ": " << peak.run.err;
        EXPECT_EQ(peak.run.err, "") << kind;
        EXPECT_TRUE(peak.run.out == ConvertForm(ReadWholeFile(form))) << kind << ": other text";
        EXPECT_LE(peak.peakBytes, 2 * size + Slack)
            << kind << ": peak " << peak.peakBytes / (1 << 20) << " MB for a form file of "
            << size / (1 << 20) << " MB";
    }
}

} // namespace
} // namespace oriel::test
