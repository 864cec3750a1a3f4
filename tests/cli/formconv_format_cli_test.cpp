// formconv --format: the later IDEs' forms written as 32-bit resource form files and bare
// object streams, read from every container, compared with the format given, in both single
// forms and the batch form; what a 16-bit form file cannot hold is an error naming its line.
#include "form_file/form_container.h"
#include "form_file/form_conversion.h"
#include "formconv_test_forms.h"
#include "platform/dos_file.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

// A frame on an inherited form with a collection: what only the later containers hold.
constexpr const char* FrameText = "inherited Form2: TForm2\r\n"
                                  "  ActiveControl = Frame1.Edit1\r\n"
                                  "  inline Frame1: TFrame1 [1]\r\n"
                                  "    Columns = <\r\n"
                                  "      item\r\n"
                                  "        Caption = 'caf'#233\r\n"
                                  "      end>\r\n"
                                  "  end\r\n"
                                  "end\r\n";
constexpr const char* FrameFault = "Line 1, column 1: An \"inherited\" object header cannot be "
                                   "written into a 16-bit form file; --format 32 or --format "
                                   "stream writes it";

class FormconvFormatTest : public ::testing::Test {
protected:
    static std::string Program() { return std::string(ORIEL_BIN) + "/formconv"; }
    std::string Path(const std::string& name) const { return dir_.File(name); }
    void Write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(fs::path(Path(name)).parent_path());
        ReplaceFileAtomically(Path(name), bytes);
    }
    ProgramRun Run(const std::string& arguments) const {
        return RunShell(ShellQuoted(Program()) + " " + arguments, dir_.Path());
    }

    TempDirectory dir_{"formconv-format"};
};

TEST_F(FormconvFormatTest, EachFormatIsWrittenAndEachContainerPrinted) {
    Write("FRAME.TXT", FrameText);
    for (const FormContainer container : {FormContainer::Resource32, FormContainer::Stream}) {
        const std::string format = FormatName(container);
        SCOPED_TRACE(format);
        const ProgramRun wrote = Run("--format " + format + " FRAME.TXT FRAME.DFM");
        ASSERT_EQ(wrote.status, 0) << wrote.err;
        EXPECT_EQ(wrote.err, "");
        const std::string binary = ReadWholeFile(Path("FRAME.DFM"));
        EXPECT_EQ(FormContainerOf(binary), container);
        EXPECT_EQ(binary, ConvertForm(FrameText, container));
        // Compared with its own format, the text gives the same bytes back: no warning.
        const ProgramRun same = Run("--format " + format + " --text FRAME.DFM");
        EXPECT_EQ(same.status, 0);
        EXPECT_EQ(same.out, FrameText);
        EXPECT_EQ(same.err, "");
        // Compared with the 16-bit form file, it cannot go back.
        const ProgramRun original = Run("--text FRAME.DFM");
        EXPECT_EQ(original.status, 0);
        EXPECT_EQ(original.out, FrameText);
        EXPECT_EQ(original.err, "formconv: FRAME.DFM: warning: its text does not convert back "
                                "with --format 16: " +
                                    std::string(FrameFault) + "\n");
    }
    // A form the 16-bit file holds, in a 32-bit resource file: its text converts back to other
    // bytes by default.
    Write("SPLASH.TXT", FormFixture("splash.txt"));
    ASSERT_EQ(Run("--format 32 SPLASH.TXT SPLASH.DFM").status, 0);
    EXPECT_EQ(Run("--text SPLASH.DFM").err, "formconv: SPLASH.DFM: " + NotCanonicalWarning + "\n");
}

TEST_F(FormconvFormatTest, WhatA16BitFormFileCannotHoldIsRefusedAndNothingIsWritten) {
    Write("FRAME.TXT", FrameText);
    Write("OLD.DFM", FormFixture("splash.dfm"));
    for (const char* arguments : {"FRAME.TXT OLD.DFM", "--format 16 FRAME.TXT OLD.DFM"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "formconv: FRAME.TXT: " + std::string(FrameFault) + "\n");
        EXPECT_EQ(ReadWholeFile(Path("OLD.DFM")), FormFixture("splash.dfm"));
    }
}

TEST_F(FormconvFormatTest, AFormatThatIsNoneIsAUsageError) {
    const struct {
        const char* arguments;
        const char* first;
    } cases[] = {
        {"--format 64 a.txt a.dfm", "formconv: --format needs 16, 32 or stream, not 64\n"},
        {"--format", "formconv: --format needs 16, 32 or stream\n"},
        {"-s --format res .", "formconv: --format needs 16, 32 or stream, not res\n"},
        {"-s . --format", "formconv: --format needs 16, 32 or stream\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with(c.first)) << run.err;
        EXPECT_NE(run.err.find("\nusage: formconv FORM.TXT FORM.DFM"), std::string::npos);
    }
}

// The batch form writes and compares with the format given, before or among the paths, in a
// run and a dry run; without it, the later form fails at its line and the rest go on.
TEST_F(FormconvFormatTest, TheBatchConvertsWithTheFormatGiven) {
    Write("forms/FRAME.TXT", FrameText);
    Write("forms/MAIN.TXT", FormFixture("canonical.txt"));
    Write("forms/OLD.DFM", ConvertForm(FormFixture("splash.txt"), FormContainer::Resource32));
    const ProgramRun dry = Run("--dry-run -s forms --format 32");
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.err, "");
    EXPECT_EQ(dry.out, "forms/FRAME.TXT -> forms/FRAME.DFM\nforms/MAIN.TXT -> forms/MAIN.DFM\n"
                       "forms/OLD.DFM -> forms/OLD.TXT\n3 to convert, 0 failed, 0 skipped\n");
    EXPECT_FALSE(fs::exists(Path("forms/FRAME.DFM")));

    const ProgramRun plain = Run("-q forms");
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.err, "formconv: forms/FRAME.TXT: " + std::string(FrameFault) +
                             "\nformconv: forms/OLD.DFM: " + NotCanonicalWarning + "\n");
    EXPECT_FALSE(fs::exists(Path("forms/FRAME.DFM")));
    EXPECT_EQ(ReadWholeFile(Path("forms/OLD.TXT")), FormFixture("splash.txt"));

    fs::remove(Path("forms/OLD.TXT"));
    fs::remove(Path("forms/MAIN.DFM"));
    const ProgramRun run = Run("--format stream -s forms");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3 converted, 0 failed, 0 skipped\n");
    EXPECT_EQ(run.err, "formconv: forms/OLD.DFM: " + NotCanonicalWarning + "\n");
    EXPECT_EQ(ReadWholeFile(Path("forms/FRAME.DFM")),
              ConvertForm(FrameText, FormContainer::Stream));
    EXPECT_EQ(ReadWholeFile(Path("forms/OLD.TXT")), FormFixture("splash.txt"));
}

} // namespace
} // namespace oriel::test
