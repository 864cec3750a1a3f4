// The resconv command: lines on standard output, errors on standard error, exit codes.
#include "platform/dos_file.h"
#include "resource_converter/res16_builder.h"
#include "support/run_program.h"
#include "support/steered_child.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace oriel::test {
namespace {

using Outcome = ProgramRun;

class ResconvCliTest : public ::testing::Test {
protected:
    // Without a scratch directory or the program each test would fail in a confusing way, so these
    // fatal checks stop it before its body.
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        ASSERT_TRUE(std::filesystem::exists(Program())) << Program() << " is not built";
    }

    static std::string Program() { return std::string(ORIEL_BIN) + "/resconv"; }
    std::string Path(const std::string& name) const { return dir_.File(name); }
    // Replaces a file that is already there, which lets a test put an old target back between two
    // runs. The full path is returned for use as an argument.
    std::string Write(const std::string& name, const std::string& bytes) const {
        ReplaceFileAtomically(Path(name), bytes);
        return Path(name);
    }
    static std::string Read(const std::string& path) { return ReadWholeFile(path); }
    // Every file and directory below the scratch directory, sorted.
    std::vector<std::string> Names() const {
        // Directory order is unspecified, hence the sort. It compares bytes, so capitals come
        // first: OUT.R32 stands before many.res in the expected lists.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path()))
            names.push_back(std::filesystem::relative(entry.path(), dir_.Path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs resconv in the scratch directory with the arguments (already quoted for the shell).
    Outcome Run(const std::string& arguments) const {
        // Going through the shell lets a test add a redirection to the arguments; paths in them
        // must therefore be quoted by the caller.
        return RunShell(ShellQuoted(Program()) + " " + arguments, dir_.Path());
    }

    TempDirectory dir_{"resconv-cli"};
};

// One bitmap with a number and one with a name, with different flags and data sizes, so that a
// mix-up of the two entries would show.
const std::string TwoBitmaps = Bitmap16(1, 0x30, "abcd") + NamedBitmap16("TBTN", 0x1030, "xy");
// The header sizes count themselves: 0x20 is 32 bytes with a numbered name, 0x28 is 40 with TBTN,
// whose four UTF-16 characters, terminator and two bytes of padding take 12 bytes instead of 4.
// The second entry's data size stays 2, though two zero bytes follow to reach a multiple of four.
const std::string TwoBitmaps32 =
    EmptyEntry32() +
    Hex("04000000 20000000 FFFF0200 FFFF0100 00000000 3000 0000 00000000 00000000 61626364") +
    Hex("02000000 28000000 FFFF0200 5400420054004E00 0000 0000 00000000 3010 0000 00000000 00000000"
        "7879 0000");

TEST_F(ResconvCliTest, ConvertsAndPrintsOneLinePerBitmap) {
    const std::string source = Write("btn.res", TwoBitmaps);
    const Outcome run = Run(ShellQuoted(source) + " " + ShellQuoted(Path("out.res")));
    EXPECT_EQ(run.status, 0);
    // In parentheses stand the data size and the memory flags in decimal: 0x30 is 48 and 0x1030 is
    // 4144.
    EXPECT_EQ(run.out, "Bitmap ID: 1 (4-48)\nBitmap name: TBTN (2-4144)\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Read(Path("out.res")), TwoBitmaps32);
}

TEST_F(ResconvCliTest, TargetDefaultsToTheDerivedName) {
    const std::string source = Write("btn.dcr", TwoBitmaps);
    const Outcome run = Run("--quiet " + ShellQuoted(source));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    // With no target given, the name comes from the source: .dcr becomes .d32, as .res becomes
    // .r32 in the test of all types.
    EXPECT_EQ(Read(Path("btn.d32")), TwoBitmaps32);
}

TEST_F(ResconvCliTest, LinesThatCannotBeWrittenAreAFailureWithAReason) {
    const std::string source = Write("btn.res", TwoBitmaps);
    // Linux lets /dev/full be opened but fails each write with ENOSPC, so the shell's redirection
    // works and the failure reaches resconv itself.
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

    // Here -o follows -n and prevails.
    EXPECT_EQ(Run("-n -o " + ShellQuoted(source) + " " + ShellQuoted(target)).status, 0);
    EXPECT_EQ(Read(target), TwoBitmaps32);
    // The old contents are put back so that the next run, with neither option, proves that
    // replacing is the default.
    Write("out.res", "keep me");
    EXPECT_EQ(Run(ShellQuoted(source) + " " + ShellQuoted(target)).status, 0);
    EXPECT_EQ(Read(target), TwoBitmaps32);
}

TEST_F(ResconvCliTest, ConversionErrorsGoToStandardError) {
    // The icon entry, type 3, comes after two good bitmaps, so the error is met when both have
    // been converted.
    const std::string source = Write("bad.res", TwoBitmaps + Res16Entry(3, 1, 0x1030, "icon"));
    const Outcome run = Run(ShellQuoted(source) + " " + ShellQuoted(Path("out.res")));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Bitmap ID: 1 (4-48)\nBitmap name: TBTN (2-4144)\n");
    // This position counts from 1: the icon entry starts right after TwoBitmaps, at offset
    // TwoBitmaps.size(), and is reported as one more.
    EXPECT_EQ(run.err, "resconv: " + source + ": Error: unsupported resource type at " +
                           std::to_string(TwoBitmaps.size() + 1) + "\n");
    // The bitmaps before the error are kept: the target is complete up to that point although the
    // status is 1.
    EXPECT_EQ(Read(Path("out.res")), TwoBitmaps32);

    const Outcome self = Run(ShellQuoted(source) + " " + ShellQuoted(source));
    EXPECT_EQ(self.status, 1);
    EXPECT_EQ(self.err, "resconv: Error: target file " + source + " is the source file\n");
    // The refusal has to come before the target is opened for writing, or the source would be
    // lost.
    EXPECT_EQ(Read(source), TwoBitmaps + Res16Entry(3, 1, 0x1030, "icon"));

    const Outcome missing = Run(ShellQuoted(Path("missing.res")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "resconv: " + Path("missing.res") + ": No such file or directory\n");
}

TEST_F(ResconvCliTest, BadArgumentsShowTheUsage) {
    const std::string usage = "usage: resconv [-o|--overwrite] [-n|--no-overwrite] [-q|--quiet] "
                              "[-a|--all-types [--codepage N]] SOURCE [TARGET]\n";
    // A name of 256 characters is turned down as a bad argument, with status 2, both as source and
    // as target, and not tried as a file, which would end with status 1.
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
    // Help that was asked for is no error: it goes to standard output with status 0, while the
    // same usage text after a bad argument goes to standard error with status 2.
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(usage)) << help.out;
}

TEST_F(ResconvCliTest, AllTypesConvertsEveryEntryWithNotesOnStandardError) {
    // A string table entry holds sixteen strings, each behind its length: here one of a single
    // byte, 0x80, and fifteen empty ones, 17 bytes in all.
    const std::string strings = "\x01\x80" + std::string(15, '\0');
    const std::string source =
        Write("app.res", Res16Entry(6, 1, 0x1030, strings) + Res16Entry(15, 1, 0, "names"));
    // Lengths and characters take two bytes each in the 32-bit form: 2 + 2 + 15 * 2 is 34, the
    // 0x22 of the header, and two more zero bytes pad the data to 36. Byte 0x80 becomes U+20AC,
    // the euro sign, as in code page 1252.
    const std::string table32 =
        Hex("22000000 20000000 FFFF0600 FFFF0100 00000000 3010 0000 00000000 00000000"
            "0100 AC20") +
        std::string(30 + 2, '\0');
    const Outcome run = Run("--all-types " + ShellQuoted(source));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    // Positions count from 0 in this mode. The string table takes 12 bytes of header and 17 of
    // data, so the name table starts at 29.
    EXPECT_EQ(run.err, "resconv: " + source +
                           ": name table at position 29 dropped: 32-bit files have none\n");
    EXPECT_EQ(Read(Path("app.r32")), EmptyEntry32() + table32);

    const Outcome quiet = Run("-a -q --codepage 932 " + ShellQuoted(source));
    // In code page 932 the byte 0x80 alone is no text. It stands at position 13, after the 12
    // bytes of header and the length byte at 12.
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.err, "resconv: " + source +
                             ": Error: string table at position 0: bytes that are not text of "
                             "code page 932 at position 13\n");
    // Unlike the bitmap conversion, which keeps what came before the error, this failure leaves
    // the target of the earlier run as it was.
    EXPECT_EQ(Read(Path("app.r32")), EmptyEntry32() + table32);

    // In turn: a code page without --all-types, one with its value missing, one that is not a
    // number, and a number that is no known code page.
    for (const char* arguments :
         {"--codepage 1252 a.res", "-a --codepage", "-a --codepage x a", "-a --codepage 99999 a"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(arguments).status, 2);
    }
    EXPECT_TRUE(Run("-a --codepage 99999 a").err.starts_with("resconv: unknown code page 99999\n"));
}

TEST_F(ResconvCliTest, DoubleDashEndsTheOptions) {
    Write("-q.res", TwoBitmaps);
    // The names are relative because a full path would not begin with a dash. The two lines
    // printed below show that -q.res was not read as the quiet option.
    const Outcome run = Run("-- -q.res out.res");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Bitmap ID: 1 (4-48)\nBitmap name: TBTN (2-4144)\n");
    EXPECT_EQ(Read(Path("out.res")), TwoBitmaps32);
}

TEST_F(ResconvCliTest, ASourceThatIsNoRegularFileIsRefusedAtOnce) {
    // Opening a pipe for reading waits until someone opens it for writing, and no one does here,
    // so resconv must refuse it without such a wait or the test would hang.
    ASSERT_EQ(::mkfifo(Path("pipe.res").c_str(), 0600), 0);
    const Outcome run = Run(ShellQuoted(Path("pipe.res")) + " " + ShellQuoted(Path("out.res")));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "resconv: Error reading file " + Path("pipe.res") + "\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.res")));
}

// Many small entries: what resconv says while it converts them (a line per bitmap, a note per
// entry of an unknown type) is far more than the pipe and the output buffer hold, so once the
// test has read its first thousand bytes, resconv is in the middle of writing the target.
constexpr int ManyEntries = 20000;

// The source is a function, so the large file is built only in the tests that use it.
struct WriteMode {
    const char* what;
    std::vector<std::string> options;
    std::string (*source)();
};

// The order matters: tests that need the bitmap conversion alone take WriteModes[0].
const WriteMode WriteModes[] = {
    {"bitmaps",
     {},
     [] {
         std::string bytes;
         // The numbers run from 1 to 20000, within the 16 bits an entry has for them.
         for (int i = 0; i < ManyEntries; ++i)
             bytes += Bitmap16(static_cast<std::uint16_t>(i + 1), 0x30, "abcd");
         return bytes;
     }},
    {"all types",
     {"--all-types"},
     [] {
         // Type 240 is unknown to resconv, so each entry brings a note and the output grows as it
         // does with bitmaps.
         std::string bytes;
         for (int i = 0; i < ManyEntries; ++i)
             bytes += Res16Entry(240, static_cast<std::uint16_t>(i + 1), 0x30, "abcd");
         return bytes;
     }},
};

std::vector<std::string> Arguments(const WriteMode& mode, std::vector<std::string> more) {
    // The options of the mode go in front of the file names and the other arguments.
    more.insert(more.begin(), mode.options.begin(), mode.options.end());
    return more;
}

// A signal in the middle of the conversion, or a write beyond the file-size limit, removes the
// target's temporary file and ends resconv with 128 + the signal's number; an existing target
// stays byte for byte as it was.
TEST_F(ResconvCliTest, ASignalMidWriteLeavesTheOldTargetAndNothingElse) {
    for (const WriteMode& mode : WriteModes) {
        const std::string source = Write("many.res", mode.source());
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
            SCOPED_TRACE(std::string(mode.what) + ", signal " + std::to_string(signal));
            const std::string target = Write("OUT.R32", "the old target");
            ChildSettings settings;
            // This signal comes from the kernel when a write passes the limit of 8192 bytes, so
            // the test neither waits for output nor sends anything.
            if (signal == SIGXFSZ)
                settings.fileSizeLimit = 8192;
            SteeredChild child(Program(), Arguments(mode, {source, target}), dir_.Path(), settings);
            if (signal != SIGXFSZ) {
                // Reading a little and then no more leaves resconv stuck on a full pipe, which
                // makes sure it is still running when the signal arrives.
                ASSERT_GE(child.Read(1000).size(), 1000u);
                child.Signal(signal);
            }
            // SIGINT, number 2, gives 130 and SIGTERM, number 15, gives 143.
            EXPECT_EQ(child.Finish().status, 128 + signal);
            EXPECT_EQ(Names(), (std::vector<std::string>{"OUT.R32", "many.res"}));
            // EXPECT_TRUE with the size keeps a failure from printing a whole converted file.
            EXPECT_TRUE(Read(target) == "the old target") << Read(target).size() << " bytes";
        }
    }
}

// With no one left to read its lines, resconv still writes the whole target and says with exit
// status 1 that the lines were lost.
TEST_F(ResconvCliTest, AReaderThatGoesAwayLosesTheLinesNotTheTarget) {
    const std::string source = Write("many.res", WriteModes[0].source());
    // An undisturbed run gives the bytes to compare with; --quiet leaves it no lines to lose.
    ASSERT_EQ(Run("-q " + ShellQuoted(source) + " whole.r32").status, 0);
    const std::string target = Write("OUT.R32", "the old target");
    SteeredChild child(Program(), {source, target}, dir_.Path());
    ASSERT_GE(child.Read(1000).size(), 1000u);
    // From here on resconv's writes to the pipe fail. It must outlive the SIGPIPE that comes with
    // them, whose default action would end it before the target is complete.
    child.CloseOutput();
    EXPECT_EQ(child.Finish().status, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"OUT.R32", "many.res", "whole.r32"}));
    EXPECT_TRUE(Read(target) == Read(Path("whole.r32")));
}

// Every target that cannot be written is named with the system's reason, and nothing is left
// but what was there.
TEST_F(ResconvCliTest, ATargetThatCannotBeWrittenIsNamedWithTheReason) {
    const std::string source = Write("many.res", WriteModes[0].source());
    const std::string old = Write("OUT.R32", "the old target");
    std::filesystem::create_directory(Path("folder.r32"));
    std::filesystem::create_directory(Path("locked"));
    // Tests run as root, whom no permission stops: that case runs as the user nobody.
    namespace fs = std::filesystem;
    // The user nobody must be able to enter the scratch directory and read the source; otherwise
    // that case would fail on the source and not on the target.
    fs::permissions(dir_.Path(), fs::perms(0755));
    fs::permissions(source, fs::perms(0644));
    fs::permissions(Path("locked"), fs::perms(0555));
    ChildSettings fileSizeLimit;
    fileSizeLimit.fileSizeLimit = 8192;
    // With SIGXFSZ ignored, the write beyond the limit returns the error EFBIG instead of ending
    // the process, so resconv can report it, unlike in the signal test above.
    fileSizeLimit.fileSizeSignalIgnored = true;
    ChildSettings unprivileged;
    // Only root can switch to another user; anyone else is stopped by the directory's permissions
    // already.
    unprivileged.asNobody = ::geteuid() == 0;
    const struct {
        const char* what;
        std::string target;
        ChildSettings settings;
        const char* reason;
    } cases[] = {
        {"a missing directory", Path("no/such/out.r32"), {}, "No such file or directory"},
        {"a directory in the target's place", Path("folder.r32"), {}, "Is a directory"},
        {"a directory the user may not write", Path("locked/out.r32"), unprivileged,
         "Permission denied"},
        {"a file-size limit", old, fileSizeLimit, "File too large"},
    };
    // Taken once the set-up is complete, so a temporary file or a partial target left by one of
    // the runs changes the list.
    const std::vector<std::string> names = Names();
    for (const WriteMode& mode : WriteModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mode.what) + ", " + c.what);
            SteeredChild child(Program(), Arguments(mode, {"--quiet", source, c.target}),
                               dir_.Path(), c.settings);
            const ProgramRun run = child.Finish();
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "resconv: Error writing file " + c.target + ": " + c.reason + "\n");
            EXPECT_EQ(Names(), names);
            // For the file-size case this is the target itself: the failed write must not have
            // touched it.
            EXPECT_TRUE(Read(old) == "the old target") << Read(old).size() << " bytes";
        }
    }
}

} // namespace
} // namespace oriel::test
