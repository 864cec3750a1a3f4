// The resconv command: lines on standard output, errors on standard error, exit codes.
#include "platform/dos_file.h"
#include "resource_converter/res16_builder.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace oriel::test {
namespace {

using Outcome = ProgramRun;

// googletest builds a new fixture object for each test, so each has its own scratch directory and
// no test sees another's output. Run starts resconv in that directory, which is why relative names
// and Path(name) meet in the same place.
class ResconvCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        ASSERT_TRUE(std::filesystem::exists(Program())) << Program() << " is not built";
    }

    static std::string Program() { return std::string(ORIEL_BIN) + "/resconv"; }
    std::string Path(const std::string& name) const { return dir_.File(name); }
    // Replaces a file that is already there and returns the full path, so a test can plant a
    // source, or reset a target, and pass the result on.
    std::string Write(const std::string& name, const std::string& bytes) const {
        ReplaceFileAtomically(Path(name), bytes);
        return Path(name);
    }
    static std::string Read(const std::string& path) { return ReadWholeFile(path); }

    // Runs resconv in the scratch directory with the arguments (already quoted for the shell).
    Outcome Run(const std::string& arguments) const {
        // The arguments are pasted into the command line as shell text. That lets a test add a
        // redirection, but a path must go through ShellQuoted first.
        return RunShell(ShellQuoted(Program()) + " " + arguments, dir_.Path());
    }

    TempDirectory dir_{"resconv-cli"};
};

// The last two arguments are the memory flags and the data. resconv prints both the data size and
// the flags in decimal: 4 bytes with 0x30 give (4-48), 2 bytes with 0x1030 give (2-4144).
const std::string TwoBitmaps = Bitmap16(1, 0x30, "abcd") + NamedBitmap16("TBTN", 0x1030, "xy");
// Each entry starts with its data size and header size, low byte first. The named entry's header
// takes 0x28 = 40 bytes: 8 for the sizes, 4 for the type, 10 for TBTN in UTF-16 with its
// terminator, 2 of padding and 16 for the remaining fields. The two zero bytes after 7879 pad the
// data to a multiple of four and are not counted in its size of 2.
const std::string TwoBitmaps32 =
    EmptyEntry32() +
    Hex("04000000 20000000 FFFF0200 FFFF0100 00000000 3000 0000 00000000 00000000 61626364") +
    Hex("02000000 28000000 FFFF0200 5400420054004E00 0000 0000 00000000 3010 0000 00000000 00000000"
        "7879 0000");

TEST_F(ResconvCliTest, ConvertsAndPrintsOneLinePerBitmap) {
    const std::string source = Write("btn.res", TwoBitmaps);
    const Outcome run = Run(ShellQuoted(source) + " " + ShellQuoted(Path("out.res")));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Bitmap ID: 1 (4-48)\nBitmap name: TBTN (2-4144)\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Read(Path("out.res")), TwoBitmaps32);
}

// The derived name keeps the base and changes the extension: .dcr gives .d32 here, and .res gives
// .r32 in the all-types test.
TEST_F(ResconvCliTest, TargetDefaultsToTheDerivedName) {
    const std::string source = Write("btn.dcr", TwoBitmaps);
    const Outcome run = Run("--quiet " + ShellQuoted(source));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Read(Path("btn.d32")), TwoBitmaps32);
}

TEST_F(ResconvCliTest, LinesThatCannotBeWrittenAreAFailureWithAReason) {
    const std::string source = Write("btn.res", TwoBitmaps);
    // On Linux each write to /dev/full fails with "No space left on device". Only standard output
    // goes there, so the message on standard error is still captured.
    const Outcome run =
        Run(ShellQuoted(source) + " " + ShellQuoted(Path("out.res")) + " >/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("resconv: standard output: No space left on device"), std::string::npos)
        << run.err;
}

TEST_F(ResconvCliTest, ExistingTargetIsReplacedUnlessTold) {
    const std::string source = Write("btn.res", TwoBitmaps);
    const std::string target = Write("out.res", "keep me");
    const Outcome refused =
        Run("--no-overwrite " + ShellQuoted(source) + " " + ShellQuoted(target));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "resconv: File " + target + " already exists!\n");
    EXPECT_EQ(Read(target), "keep me");

    // With -n followed by -o the target is replaced.
    EXPECT_EQ(Run("-n -o " + ShellQuoted(source) + " " + ShellQuoted(target)).status, 0);
    EXPECT_EQ(Read(target), TwoBitmaps32);
    // The run above left the converted bytes in the target. Without this reset the last check
    // would hold even if the plain command wrote nothing.
    Write("out.res", "keep me");
    EXPECT_EQ(Run(ShellQuoted(source) + " " + ShellQuoted(target)).status, 0);
    EXPECT_EQ(Read(target), TwoBitmaps32);
}

TEST_F(ResconvCliTest, ConversionErrorsGoToStandardError) {
    // The two bitmaps come before the icon entry, so they are converted and printed before the
    // error, and the target keeps them. The position in the message is one more than the offset at
    // which the icon entry starts.
    const std::string source = Write("bad.res", TwoBitmaps + Res16Entry(3, 1, 0x1030, "icon"));
    const Outcome run = Run(ShellQuoted(source) + " " + ShellQuoted(Path("out.res")));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Bitmap ID: 1 (4-48)\nBitmap name: TBTN (2-4144)\n");
    EXPECT_EQ(run.err, "resconv: " + source + ": Error: unsupported resource type at " +
                           std::to_string(TwoBitmaps.size() + 1) + "\n");
    EXPECT_EQ(Read(Path("out.res")), TwoBitmaps32);

    // The refusal has to come before the target is opened for writing, or the source would be
    // lost; the last check compares its bytes.
    const Outcome self = Run(ShellQuoted(source) + " " + ShellQuoted(source));
    EXPECT_EQ(self.status, 1);
    EXPECT_EQ(self.err, "resconv: Error: target file " + source + " is the source file\n");
    EXPECT_EQ(Read(source), TwoBitmaps + Res16Entry(3, 1, 0x1030, "icon"));

    const Outcome missing = Run(ShellQuoted(Path("missing.res")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "resconv: " + Path("missing.res") + ": No such file or directory\n");
}

TEST_F(ResconvCliTest, BadArgumentsShowTheUsage) {
    const std::string usage = "usage: resconv [-o|--overwrite] [-n|--no-overwrite] [-q|--quiet] "
                              "[-a|--all-types [--codepage N]] SOURCE [TARGET]\n";
    // One character more than the 255 that Linux file systems commonly allow in a name. As source
    // or as target it counts as a usage error, status 2, not as a failed conversion, status 1.
    const std::string longName(256, 'a');
    for (const std::string& arguments : {std::string(), std::string("a b c"),
                                         std::string("--fast a"), longName, "a " + longName}) {
        SCOPED_TRACE(arguments);
        const Outcome run = Run(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
    }
    EXPECT_EQ(Run("").err, "resconv: no source file given\n" + usage);
    EXPECT_EQ(Run("--fast a").err, "resconv: unknown option --fast\n" + usage);
    const Outcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(usage)) << help.out;
}

TEST_F(ResconvCliTest, AllTypesConvertsEveryEntryWithNotesOnStandardError) {
    // A string table block holds 16 strings, each led by its length: here one string of the single
    // byte 0x80, then 15 empty ones, 17 bytes in all. With the 12-byte header the next entry
    // starts at 29, the position named in the note.
    const std::string strings = "\x01\x80" + std::string(15, '\0');
    const std::string source =
        Write("app.res", Res16Entry(6, 1, 0x1030, strings) + Res16Entry(15, 1, 0, "names"));
    // Without --codepage the byte 0x80 becomes U+20AC, as in code page 1252. The data is 2 + 2 +
    // 15 * 2 = 34 = 0x22 bytes, and two more zeros pad it to 36.
    const std::string table32 =
        Hex("22000000 20000000 FFFF0600 FFFF0100 00000000 3010 0000 00000000 00000000"
            "0100 AC20") +
        std::string(30 + 2, '\0');
    const Outcome run = Run("--all-types " + ShellQuoted(source));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "resconv: " + source +
                           ": name table at position 29 dropped: 32-bit files have none\n");
    EXPECT_EQ(Read(Path("app.r32")), EmptyEntry32() + table32);

    // In code page 932 the byte 0x80 is no character. It lies at 13, after the 12-byte header and
    // the length byte. The error is shown in spite of -q, and the target of the earlier run stays
    // as it was.
    const Outcome quiet = Run("-a -q --codepage 932 " + ShellQuoted(source));
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err, "resconv: " + source +
                             ": Error: string table at position 0: bytes that are not text of "
                             "code page 932 at position 13\n");
    EXPECT_EQ(Read(Path("app.r32")), EmptyEntry32() + table32);

    // In order: a code page without -a, a missing value, a value that is no number and an unknown
    // number. The sources do not exist, so status 2 instead of 1 shows that the arguments are
    // judged first.
    for (const char* arguments :
         {"--codepage 1252 a.res", "-a --codepage", "-a --codepage x a", "-a --codepage 99999 a"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(arguments).status, 2);
    }
    EXPECT_TRUE(Run("-a --codepage 99999 a").err.starts_with("resconv: unknown code page 99999\n"));
}

TEST_F(ResconvCliTest, DoubleDashEndsTheOptions) {
    Write("-q.res", TwoBitmaps);
    // The relative name starts with a dash, so without the double dash it would be taken for
    // options.
    const Outcome run = Run("-- -q.res out.res");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Bitmap ID: 1 (4-48)\nBitmap name: TBTN (2-4144)\n");
    EXPECT_EQ(Read(Path("out.res")), TwoBitmaps32);
}

TEST_F(ResconvCliTest, ASourceThatIsNoRegularFileIsRefusedAtOnce) {
    // Nothing ever opens the pipe for writing, so a plain open for reading would block and the
    // test would hang instead of failing.
    ASSERT_EQ(::mkfifo(Path("pipe.res").c_str(), 0600), 0);
    const Outcome run = Run(ShellQuoted(Path("pipe.res")) + " " + ShellQuoted(Path("out.res")));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "resconv: Error reading file " + Path("pipe.res") + "\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.res")));
}

} // namespace
} // namespace oriel::test
