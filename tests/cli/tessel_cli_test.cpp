// The tessel command: the unit it writes, its names and options, the overwrite question
// without a terminal, messages on standard error and the exit status.
#include "platform/dos_file.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace oriel::test {
namespace {

using Outcome = ProgramRun;

// Runs the built tessel program in a scratch directory and checks what a caller sees: exit status,
// exact messages, and the files left in src. A test fills src with fixtures or text of its own,
// calls Run one or more times, and reads the unit back through Src and Read. Headers are mostly
// given as c:\src names, which work because Run maps drive C: to the scratch directory. The
// expected statuses are 0 for success, 1 for a header that cannot be read, 2 for usage, 3 for an
// unwritten unit, 4 for a refused overwrite and 5 for a failed intermediate file.
std::string HeaderFixture(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/header_converter/" + name;
}

// googletest builds a new fixture object for each test, so runs share files only within one test,
// where a later run meets the unit an earlier one wrote.
class TesselCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty path the next lines would create src and windows relative to the current
        // directory; the fatal assertion leaves SetUp before that.
        ASSERT_FALSE(dir_.Path().empty());
        std::filesystem::create_directories(dir_.Path() / "src");
        std::filesystem::create_directories(dir_.Path() / "windows");
        ORIEL_REQUIRE_BUILT(Program());
    }

    static std::string Program() { return std::string(ORIEL_BIN) + "/tessel"; }
    // Gives the native path of what tessel is told as c:\src\name. The letter case of name matters
    // here, as the host file system may tell MYLIB.PAS from mylib.pas.
    std::string Src(const std::string& name) const { return (dir_.Path() / "src" / name).string(); }
    void Copy(const std::string& fixture, const std::string& name) const {
        // copy_file throws when the target exists, so a test that copies the same fixture in a
        // loop has to empty src first.
        std::filesystem::copy_file(HeaderFixture(fixture), Src(name));
    }
    static std::string Read(const std::string& path) { return ReadWholeFile(path); }

    // Runs tessel with C: on the scratch directory, an empty Windows directory (the default
    // format settings) and the banner's time fixed at 14 Feb 1996 09:05:00; standard input is
    // not a terminal. before runs first in the same bash.
    Outcome Run(const std::string& arguments, const std::string& before = "") const {
        // Bash parses arguments unquoted, so callers put DOS paths in single quotes to keep the
        // backslashes. The text in before stands directly ahead of the program: it ends in a
        // semicolon to be a command of its own, or in exec to apply to tessel itself.
        return RunProgram("bash", {"-c", before + " " + ShellQuoted(Program()) + " " + arguments},
                          dir_.Path(),
                          {{"ORIEL_DRIVES", "C=" + dir_.Path().string()},
                           {"WINDIR", dir_.File("windows")},
                           {"SOURCE_DATE_EPOCH", "824288700"}});
    }

    TempDirectory dir_{"tessel-cli"};
};

TEST_F(TesselCliTest, ConvertsTheWorkedExample) {
    Copy("mylib.h", "mylib.h");
    Copy("MYLIB.DEF", "MYLIB.DEF");
    const Outcome outcome = Run("'c:\\src\\mylib.h'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Stdout names the unit by its native path although the header was typed as a DOS path; the
    // unit's name is the header's in upper case.
    EXPECT_EQ(outcome.out, Src("MYLIB.PAS") + "\n");
    EXPECT_EQ(outcome.err, "");
    // The whole unit is compared with the golden file, so a change to the time or the format
    // settings that Run fixes can show up here.
    EXPECT_EQ(Read(Src("MYLIB.PAS")), Read(HeaderFixture("golden/mylib_implicit.pas")));
}

TEST_F(TesselCliTest, ExplicitUnitAndNativePath) {
    Copy("mylib.h", "mylib.h");
    const Outcome outcome = Run("--explicit " + Src("mylib.h"));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string unit = Read(Src("MYLIB.PAS"));
    EXPECT_NE(unit.find("  DLLHandle := LoadLibrary('MYLIB.DLL');\r\n"), std::string::npos);
    // The unit names its header with the file name in upper case, while the directories keep their
    // spelling.
    EXPECT_NE(unit.find("{=> " + Src("MYLIB.H") + " <=}"), std::string::npos);
}

TEST_F(TesselCliTest, DllAndUnitOptions) {
    Copy("mylib.h", "mylib.h");
    Copy("MYLIB.DEF", "MYLIB.DEF");
    // The DLL base is cut before its first "."; the unit takes its file name only.
    const Outcome outcome = Run("--dll other.v2.dll --unit api.int 'c:\\src\\mylib.h'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, Src("API.PAS") + "\n");
    const std::string unit = Read(Src("API.PAS"));
    EXPECT_EQ(unit.substr(0, 11), "unit API;\r\n");
    // The DLL name picks the definition file: with OTHER as the base, the MYLIB.DEF lying in src
    // is not the one looked for. The missing OTHER.DEF is told inside the unit, the status stays
    // 0, and Bar is bound by name without an index.
    EXPECT_NE(unit.find("  Error: could not open definition file in c:\\src\\OTHER.DEF,\r\n"),
              std::string::npos);
    EXPECT_NE(unit.find("procedure Bar; external 'OTHER';\r\n"), std::string::npos);
}

TEST_F(TesselCliTest, TypeRows) {
    Copy("mylib.h", "mylib.h");
    // The option may be repeated, and both rows must take effect in one unit. Without a row an int
    // comes out as Integer, as MyOpen's parameter shows in RoutinesListedInAnotherCaseAreNoted.
    const Outcome outcome = Run("--type hwnd=HWnd --type INT=SmallInt 'c:\\src\\mylib.h'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string unit = Read(Src("MYLIB.PAS"));
    EXPECT_NE(unit.find("function Foo(hWnd: HWnd; "), std::string::npos);
    EXPECT_NE(unit.find("nId: SmallInt;"), std::string::npos);
}

TEST_F(TesselCliTest, ExistingUnitWithoutATerminal) {
    Copy("mylib.h", "mylib.h");
    ReplaceFileAtomically(Src("MYLIB.PAS"), "unit MYLIB; { mine }\r\n");
    const Outcome refused = Run("'c:\\src\\mylib.h'");
    EXPECT_EQ(refused.status, 4);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(
        refused.err,
        "tessel: c:\\src\\MYLIB.PAS: Import unit exists, not overwritten (--yes replaces it)\n");
    // The refusal must leave the old content as it was, not just report status 4.
    EXPECT_EQ(Read(Src("MYLIB.PAS")), "unit MYLIB; { mine }\r\n");

    const Outcome replaced = Run("--yes 'c:\\src\\mylib.h'");
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // The 13 characters are "unit MYLIB;" and the line end. The old unit has a blank after the
    // semicolon, so this prefix also proves that it was replaced.
    EXPECT_EQ(Read(Src("MYLIB.PAS")).substr(0, 13), "unit MYLIB;\r\n");
}

// A missing header is named as it was typed; when the converter reads another name for it
// (BASE.H, whatever extension was typed), that name follows, spelt as typed.
TEST_F(TesselCliTest, AMissingHeaderIsNamedAsTyped) {
    // The typed field goes to bash as it stands, quotes included; named is what the message must
    // show. A name ending in .h or .H is read as typed and gets no second name, unless the base
    // holds another dot: lib.v2.h is cut at the first one and read as lib.h.
    const struct {
        std::string typed;
        std::string named;
    } cases[] = {
        {"'c:\\src\\none.h'", "c:\\src\\none.h"},
        {"'c:\\src\\NONE.H'", "c:\\src\\NONE.H"},
        {Src("nothere"), Src("nothere") + " (read as " + Src("nothere.h") + ")"},
        {"'c:\\src\\API.HPP'", "c:\\src\\API.HPP (read as c:\\src\\API.H)"},
        {"src/lib.v2.h", "src/lib.v2.h (read as src/lib.h)"},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.typed);
        const Outcome missing = Run(sample.typed);
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(missing.err, "tessel: " + sample.named +
                                   ": Could not open header file... (No such file or directory)\n");
    }
}

TEST_F(TesselCliTest, Failures) {
    Copy("mylib.h", "mylib.h");
    // A directory in the place of the intermediate file makes opening it for writing fail, which
    // gives the reason "Is a directory" without relying on file permissions.
    std::filesystem::create_directory(Src("MYLIB.$$$"));
    const Outcome temporary = Run("--yes 'c:\\src\\mylib.h'");
    EXPECT_EQ(temporary.status, 5);
    EXPECT_EQ(temporary.err,
              "tessel: c:\\src\\MYLIB.$$$: Could not write temp-files... (Is a directory)\n");
    // The next run needs this name free to get as far as writing the unit, and the loop at the end
    // accepts mylib.h alone.
    std::filesystem::remove(Src("MYLIB.$$$"));

    // The limit of one block makes a longer write fail. Ignoring XFSZ is inherited by tessel, so
    // the write returns an error it can report instead of the signal ending it, as happens in
    // ASignalRemovesTheTemporaryFiles.
    const Outcome full = Run("--yes 'c:\\src\\mylib.h'", "trap '' XFSZ; ulimit -f 1;");
    EXPECT_EQ(full.status, 3);
    EXPECT_EQ(full.err, "tessel: c:\\src\\MYLIB.PAS: Could not write import unit...\n");
    // No unit is left by a failed conversion, nor any temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "src"))
        EXPECT_EQ(entry.path().filename().string(), "mylib.h");
}

TEST_F(TesselCliTest, FailuresKeepTheExistingUnit) {
    const std::string mine = "unit MYLIB; { mine }\r\n";
    // One way to fail: header tells whether mylib.h is put in place, obstacle names a directory to
    // create or is null for none, and before is the shell text handed to Run.
    struct Case {
        const char* what;
        bool header;
        const char* obstacle;
        const char* before;
        int status;
    };
    for (const Case& c : {Case{"missing header", false, nullptr, "", 1},
                          Case{"intermediate file", true, "MYLIB.$$$", "", 5},
                          Case{"write failure", true, nullptr, "trap '' XFSZ; ulimit -f 1;", 3}}) {
        // Each case starts from an empty src, because Copy throws on an existing mylib.h and an
        // obstacle left behind would change the next failure.
        std::filesystem::remove_all(dir_.Path() / "src");
        std::filesystem::create_directories(dir_.Path() / "src");
        if (c.header)
            Copy("mylib.h", "mylib.h");
        if (c.obstacle)
            std::filesystem::create_directory(Src(c.obstacle));
        ReplaceFileAtomically(Src("MYLIB.PAS"), mine);
        const Outcome outcome = Run("--yes 'c:\\src\\mylib.h'", c.before);
        EXPECT_EQ(outcome.status, c.status) << c.what << ": " << outcome.err;
        EXPECT_EQ(Read(Src("MYLIB.PAS")), mine) << c.what;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "src")) {
            ++files;
            // The obstacle directory has a $ in its own name, so only plain files are checked for
            // leftover temporary names.
            if (!entry.is_directory()) {
                EXPECT_EQ(entry.path().filename().string().find('$'), std::string::npos) << c.what;
            }
        }
        // The old unit counts 1, and the header and the obstacle add 1 each when present: 1 for
        // the missing header, 3 for the intermediate file, 2 for the write failure. A leftover
        // file would raise the count.
        EXPECT_EQ(files, 1 + c.header + (c.obstacle != nullptr)) << c.what;
    }
}

TEST_F(TesselCliTest, UsageErrors) {
    // In turn: no header, an unknown option, a type row without an equals sign, a unit name with a
    // directory, two headers, and an option without its value.
    for (const char* arguments :
         {"", "--bogus x.h", "--type INT x.h", "--unit sub/x.pas x.h", "a.h b.h", "--dll"}) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_NE(outcome.err.find("usage: tessel"), std::string::npos) << arguments;
    }
    // A --type row needs both of its sides; nothing is written without them.
    Copy("mylib.h", "mylib.h");
    for (const char* row : {"HANDLE=", "=HANDLE", "="}) {
        const Outcome outcome = Run(std::string("--type '") + row + "' 'c:\\src\\mylib.h'");
        EXPECT_EQ(outcome.status, 2) << row;
        // Only the first line of stderr is compared, up to its newline, so text after the message
        // does not matter here.
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
                  std::string("tessel: --type needs a C type and a Pascal type (C=PASCAL), not ") +
                      row)
            << row;
        EXPECT_FALSE(std::filesystem::exists(Src("MYLIB.PAS"))) << row;
    }
    const Outcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    // Help that was asked for goes to stdout with status 0, whereas the usage text after a wrong
    // call goes to stderr with status 2.
    EXPECT_EQ(help.out.substr(0, 13), "usage: tessel");
}

// The line model keeps the first 255 characters of a line; each cut line is told, the first
// 20 by number, and the unit is still written.
TEST_F(TesselCliTest, CutLinesAreReported) {
    // The line has 20 characters up to the parenthesis, 280 of x and 2 to close, 302 in all, so 47
    // fall past the limit.
    const std::string prototype = "int FAR PASCAL Long(" + std::string(280, 'x') + ");\r\n";
    ReplaceFileAtomically(Src("cut.h"), "int FAR PASCAL First(void);\r\n" + prototype);
    const Outcome once = Run("--yes 'c:\\src\\cut.h'");
    EXPECT_EQ(once.status, 0) << once.err;
    // The short first line is not reported, and the number 2 shows that lines are counted from 1.
    EXPECT_EQ(once.err, "tessel: c:\\src\\cut.h:2: line longer than 255 characters was cut\n");
    EXPECT_TRUE(std::filesystem::exists(Src("CUT.PAS")));

    std::string many;
    // Three lines more than are reported singly: 1 to 20 get a message each, and the last 3 are
    // summed up in one.
    for (int i = 0; i < 23; ++i)
        many += prototype;
    ReplaceFileAtomically(Src("cut.h"), many);
    // CUT.PAS exists from the run before, so without --yes this one would be refused.
    const Outcome often = Run("--yes 'c:\\src\\cut.h'");
    EXPECT_EQ(often.status, 0) << often.err;
    std::string expected;
    for (int line = 1; line <= 20; ++line)
        expected += "tessel: c:\\src\\cut.h:" + std::to_string(line) +
                    ": line longer than 255 characters was cut\n";
    expected += "tessel: c:\\src\\cut.h: 3 more lines longer than 255 characters were cut\n";
    EXPECT_EQ(often.err, expected);

    // The limit itself: 255 blanks followed by CR LF count as 255 characters, so the line end is
    // not part of the length.
    ReplaceFileAtomically(Src("cut.h"), std::string(255, ' ') + "\r\nint FAR PASCAL F(void);\r\n");
    const Outcome whole = Run("--yes 'c:\\src\\cut.h'");
    EXPECT_EQ(whole.err, "") << "a line of 255 characters is whole";
}

// A routine that the definition file lists only in another letter case gets no ordinal (the
// lookup is in upper case, as the converter's); after the conversion each is named on stderr,
// in header order, with the file's first spelling. The unit is the same as without the note.
TEST_F(TesselCliTest, RoutinesListedInAnotherCaseAreNoted) {
    ReplaceFileAtomically(Src("mylib.h"), "int FAR PASCAL MyOpen(int a);\r\n"
                                          "void FAR PASCAL Foo(void);\r\n"
                                          "void FAR PASCAL CLOSEIT(void);\r\n"
                                          "void FAR PASCAL Missing(void);\r\n");
    // FOO matches the lookup for Foo and gives index 2. MYOPEN finds neither MyOpen nor myopen,
    // and the note quotes the first of them. CLOSEIT is in upper case in the header but not here,
    // so it is noted too; Missing is not listed in any case and gets no note.
    ReplaceFileAtomically(Src("MYLIB.DEF"), "LIBRARY MYLIB\r\nEXPORTS\r\n"
                                            "    MyOpen   @1\r\n"
                                            "    FOO      @2\r\n"
                                            "    closeit  @3\r\n"
                                            "    myopen   @7\r\n");
    const Outcome implicit = Run("--yes 'c:\\src\\mylib.h'");
    EXPECT_EQ(implicit.status, 0) << implicit.err;
    EXPECT_EQ(implicit.out, Src("MYLIB.PAS") + "\n");
    EXPECT_EQ(implicit.err, "tessel: MyOpen: listed as \"MyOpen\" in MYLIB.DEF; the lookup needs "
                            "upper case, so it is bound by name\n"
                            "tessel: CLOSEIT: listed as \"closeit\" in MYLIB.DEF; the lookup needs "
                            "upper case, so it is bound by name\n");
    const std::string unit = Read(Src("MYLIB.PAS"));
    for (const char* line :
         {"function MyOpen(a: Integer): Integer; external 'MYLIB';\r\n",
          "procedure Foo; external 'MYLIB' index 2;\r\n",
          "procedure CLOSEIT; external 'MYLIB';\r\n", "procedure Missing; external 'MYLIB';\r\n"})
        EXPECT_NE(unit.find(line), std::string::npos) << line;

    const Outcome explicitUnit = Run("--yes --explicit 'c:\\src\\mylib.h'");
    EXPECT_EQ(explicitUnit.status, 0) << explicitUnit.err;
    EXPECT_EQ(explicitUnit.err, "") << "an explicit unit binds every routine by name";

    // With no definition file there is nothing to compare spellings with, so stderr stays empty
    // and the status is still 0.
    std::filesystem::remove(Src("MYLIB.DEF"));
    const Outcome withoutDefinition = Run("--yes 'c:\\src\\mylib.h'");
    EXPECT_EQ(withoutDefinition.status, 0) << withoutDefinition.err;
    EXPECT_EQ(withoutDefinition.err, "") << "the unit's own note tells of the missing file";
}

// What is not a file to read is refused with the reason, without blocking or a raw error.
TEST_F(TesselCliTest, HeadersThatAreNoFileToRead) {
    // Opening a pipe for reading normally waits for a writer, and none comes here, so tessel has
    // to look at the kind of file before it opens it. The file is PIPE.H and pipe.h is typed: the
    // name is found in the other case, but the message keeps the typed one.
    ASSERT_EQ(::mkfifo(Src("PIPE.H").c_str(), 0600), 0);
    const Outcome pipe = Run("'c:\\src\\pipe.h'");
    EXPECT_EQ(pipe.status, 1);
    EXPECT_EQ(pipe.err, "tessel: c:\\src\\pipe.h: not a regular file\n");

    // The link's relative target is its own name, so following it never reaches a file and the
    // system reports too many levels.
    std::filesystem::create_symlink("LOOP.H", Src("LOOP.H"));
    const Outcome loop = Run("'c:\\src\\loop.h'");
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.err, "tessel: c:\\src\\loop.h: Too many levels of symbolic links\n");
    EXPECT_FALSE(std::filesystem::exists(Src("PIPE.PAS")));
}

TEST_F(TesselCliTest, NamesWithoutABaseAreUsageErrors) {
    Copy("mylib.h", "mylib.h");
    // A lone dot has nothing in front of its extension, so no unit name could be formed from it.
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--unit '' 'c:\\src\\mylib.h'",
         "tessel: --unit needs a file name with a name before its extension, not \"\"\n"},
        {"--unit . 'c:\\src\\mylib.h'",
         "tessel: --unit needs a file name with a name before its extension, not \".\"\n"},
        {"--dll '' 'c:\\src\\mylib.h'",
         "tessel: --dll needs a name before its extension, not \"\"\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n') + 1), c.message);
        // After the one-line message the usage text must follow at once, with nothing between
        // them.
        EXPECT_TRUE(outcome.err.substr(outcome.err.find('\n') + 1).starts_with("usage: tessel"))
            << outcome.err;
    }
    // The wrong calls must end before anything is written, so the copied header is still the only
    // entry.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "src"))
        EXPECT_EQ(entry.path().filename().string(), "mylib.h");
}

// A file-size limit ends tessel by SIGXFSZ in the middle of the unit: its temporary files go
// with it, the old unit stays, and the exit status is 128 + 25.
TEST_F(TesselCliTest, ASignalRemovesTheTemporaryFiles) {
    for (const char* option : {"--implicit", "--explicit"}) {
        std::filesystem::remove_all(dir_.Path() / "src");
        std::filesystem::create_directories(dir_.Path() / "src");
        Copy("mylib.h", "mylib.h");
        ReplaceFileAtomically(Src("MYLIB.PAS"), "unit MYLIB; { mine }\r\n");
        // The signal is not ignored here, unlike in the write failure tests. Run puts exec
        // directly before the program, so tessel takes the place of bash and the limit strikes the
        // process whose status is read.
        const Outcome outcome =
            Run(std::string(option) + " --yes 'c:\\src\\mylib.h'", "ulimit -f 1; exec");
        EXPECT_EQ(outcome.status, 128 + SIGXFSZ) << option << ": " << outcome.err;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "src"))
            names.push_back(entry.path().filename().string());
        // The directory iterator promises no order, so the names are sorted before the comparison;
        // upper case sorts first, which puts MYLIB.PAS ahead of mylib.h.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"MYLIB.PAS", "mylib.h"})) << option;
        EXPECT_EQ(Read(Src("MYLIB.PAS")), "unit MYLIB; { mine }\r\n");
    }
}

} // namespace
} // namespace oriel::test
