// The formconv command: form text to a binary form file and back, errors on standard error
// with their position, and no output file after a fault.
#include "formconv_test_forms.h"
#include "platform/dos_file.h"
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

using FormconvOutcome = ProgramRun;

class FormconvCliTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so a program that was not built gives
    // one clear failure.
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        ASSERT_TRUE(std::filesystem::exists(Program())) << Program() << " is not built";
    }

    static std::string Program() { return std::string(ORIEL_BIN) + "/formconv"; }
    std::string Path(const std::string& name) const { return dir_.File(name); }
    // Does not create directories, so a test that writes into a subdirectory has to make it first.
    void Write(const std::string& name, const std::string& bytes) const {
        ReplaceFileAtomically(Path(name), bytes);
    }

    // Runs formconv in the scratch directory with the arguments (simple words only), after
    // the shell commands of before.
    FormconvOutcome Run(const std::string& arguments, const std::string& before = "") const {
        return RunShell(before + ShellQuoted(Program()) + " " + arguments, dir_.Path());
    }
    // The names in the scratch directory, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDirectory dir_{"formconv-cli"};
};

TEST_F(FormconvCliTest, TextToBinaryAndBackGivesTheSameText) {
    Write("form.txt", FormFixture("canonical.txt"));
    const FormconvOutcome converted = Run("form.txt FORM.DFM");
    EXPECT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(converted.out, "");
    EXPECT_EQ(converted.err, "");

    const std::string form = ReadWholeFile(Path("FORM.DFM"));
    // Guards the indexing of bytes 12 to 15 and the substr at 16 below.
    ASSERT_GT(form.size(), 20u);
    // The length is given because the literal contains zero bytes. Without it the string would end
    // after the first two bytes.
    EXPECT_EQ(form.substr(0, 12), std::string("\xFF\x0A\x00TFORM1\x00\x30\x10", 12));
    // The length is stored with its lowest byte first: 3E 02 00 00 would mean 62 + 512 = 574. The
    // casts matter where char is signed, since a byte of 80 or more would otherwise become
    // negative and spoil the higher bits.
    const std::size_t length =
        static_cast<unsigned char>(form[12]) | static_cast<unsigned char>(form[13]) << 8 |
        static_cast<unsigned char>(form[14]) << 16 | static_cast<unsigned char>(form[15]) << 24;
    EXPECT_EQ(length, form.size() - 16); // the file size minus the header size
    EXPECT_EQ(form.substr(16, 4), "TPF0");

    const FormconvOutcome text = Run("--text FORM.DFM");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, FormFixture("canonical.txt"));
}

TEST_F(FormconvCliTest, DosNamesFindFilesWhateverTheirCase) {
    Write("splash.txt", FormFixture("splash.txt"));
    // This name differs from the argument only in case. A target opened exactly as typed would
    // become a second file beside it on a case-sensitive file system.
    Write("splashfm.dfm", "old");
    EXPECT_EQ(Run("SPLASH.TXT SPLASHFM.DFM").status, 0);
    EXPECT_EQ(ReadWholeFile(Path("splashfm.dfm")), FormFixture("splash.dfm"));
    EXPECT_FALSE(std::filesystem::exists(Path("SPLASHFM.DFM"))); // the existing file was replaced
    const FormconvOutcome text = Run("--text Splashfm.Dfm");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, FormFixture("splash.txt"));
}

TEST_F(FormconvCliTest, SyntaxErrorNamesLineAndColumnAndWritesNothing) {
    // Column 13 is the quote that opens the string, after two spaces, the seven letters of Caption
    // and " = ".
    Write("bad.txt", "object Form1: TForm1\r\n  Left = 12\r\n  Caption = 'unterminated\r\nend\r\n");
    const FormconvOutcome outcome = Run("bad.txt NEW.DFM");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "formconv: bad.txt: Line 3, column 13: Unterminated string\n");
    EXPECT_FALSE(std::filesystem::exists(Path("NEW.DFM")));

    // The second run has an existing target, which must survive a source that cannot be parsed.
    Write("OLD.DFM", "keep me");
    EXPECT_EQ(Run("bad.txt OLD.DFM").status, 1);
    EXPECT_EQ(ReadWholeFile(Path("OLD.DFM")), "keep me");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()),
                            std::filesystem::directory_iterator()),
              2); // bad.txt, OLD.DFM: no temporary file left behind
}

TEST_F(FormconvCliTest, AFormFileIsWrittenWholeOrNotAtAllAndALinkStaysALink) {
    Write("splash.txt", FormFixture("splash.txt"));
    std::filesystem::create_directory(Path("forms"));
    Write("forms/SPLASHFM.DFM", "keep me");
    // The link's target is relative to the directory the link is in, so it leads to the file in
    // forms.
    std::filesystem::create_symlink("forms/SPLASHFM.DFM", Path("SPLASHFM.DFM"));

    // The form file (590 bytes) does not fit under a limit of one 512-byte block.
    const FormconvOutcome failed = Run("splash.txt SPLASHFM.DFM", "trap '' XFSZ; ulimit -f 1; ");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("Cannot write"), std::string::npos) << failed.err;
    EXPECT_EQ(ReadWholeFile(Path("forms/SPLASHFM.DFM")), "keep me");
    // The count is taken in forms, where the real file is, since a replacement prepared beside it
    // would leave its remains there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("forms")),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind

    // The same command without the limit has to write through the link. A plain rename onto
    // SPLASHFM.DFM would replace the link itself and leave the old file untouched.
    EXPECT_EQ(Run("splash.txt SPLASHFM.DFM").status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(Path("SPLASHFM.DFM")));
    EXPECT_EQ(ReadWholeFile(Path("forms/SPLASHFM.DFM")), FormFixture("splash.dfm"));
}

TEST_F(FormconvCliTest, DamagedFormFileNamesTheOffsetAndPrintsNothing) {
    Write("form.txt", FormFixture("splash.txt"));
    ASSERT_EQ(Run("form.txt FORM.DFM").status, 0);
    const std::string form = ReadWholeFile(Path("FORM.DFM"));
    // The header still states the full stream length while 300 bytes of it are gone. The empty
    // output checked below shows that no partial text is printed before the fault is found.
    Write("CUT.DFM", form.substr(0, form.size() - 300));
    const FormconvOutcome outcome = Run("--text CUT.DFM");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(
        outcome.err.starts_with("formconv: CUT.DFM: Offset 13: the header gives a stream of "))
        << outcome.err;

    // With --text the input must be in binary form. The extension alone does not make it one.
    Write("TEXT.DFM", FormFixture("splash.txt"));
    const FormconvOutcome text = Run("--text TEXT.DFM");
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.err.find("not a form file"), std::string::npos) << text.err;
}

TEST_F(FormconvCliTest, MissingFileAndWrongArguments) {
    const FormconvOutcome missing = Run("NOSUCH.TXT OUT.DFM");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.starts_with("formconv: NOSUCH.TXT: Cannot open")) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(Path("OUT.DFM")));

    // Wrong command lines give 2, unlike the 1 for a missing file above. The line end before
    // "usage:" in the search means an error line has to come first.
    for (const char* arguments : {"", "--text", "--binary A B", "A --text"}) {
        const FormconvOutcome usage = Run(arguments);
        EXPECT_EQ(usage.status, 2) << arguments;
        EXPECT_TRUE(usage.err.starts_with("formconv: ")) << usage.err;
        EXPECT_NE(usage.err.find("\nusage: formconv FORM.TXT FORM.DFM"), std::string::npos)
            << usage.err;
    }
    const FormconvOutcome help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: formconv")) << help.out;
}

TEST_F(FormconvCliTest, ATargetThatIsTheSourceIsRefusedInEverySpelling) {
    const std::string text = FormFixture("canonical.txt");
    Write("form.txt", text);
    std::filesystem::create_directory(Path("sub"));
    std::filesystem::create_symlink("form.txt", Path("link.txt"));
    std::filesystem::create_hard_link(Path("form.txt"), Path("hard.txt"));
    // Comparing paths as strings would miss most of these. FORM.TXT differs only in case, link.txt
    // leads to the source, and hard.txt is a second name for the same file. sub has to exist for
    // sub/../form.txt to resolve.
    for (const std::string& target :
         std::vector<std::string>{"form.txt", "./form.txt", "FORM.TXT", "sub/../form.txt",
                                  Path("form.txt"), "link.txt", "hard.txt"}) {
        const FormconvOutcome run = Run("form.txt " + ShellQuoted(target));
        EXPECT_EQ(run.status, 1) << target;
        // The message repeats the target as it was typed, not in a resolved form.
        EXPECT_EQ(run.err,
                  "formconv: form.txt: the target file " + target + " is the source file\n");
        EXPECT_EQ(ReadWholeFile(Path("form.txt")), text) << target;
    }
}

// A crafted form file whose property name holds a line end and another property: printed
// as it is, it would read back as two properties.
TEST_F(FormconvCliTest, ANameThatTextCannotCarryIsAFaultAtItsOffset) {
    // The size becomes a single length byte in front of the name: 8 characters, 2 for the line end
    // and 5 more make 15.
    const std::string name = "Left = 1\r\n  Top";
    // The literal is split after \x05 because the F of Form1 is a hex digit and would be read as
    // part of the escape. The length 4 at the end keeps the two zero bytes. Offset 17 is the
    // name's length byte: 4 bytes of TPF0, 1 + 6 for the class and 1 + 5 for the form's name come
    // before it.
    Write("crafted.dfm", std::string("TPF0\x06TForm1\x05"
                                     "Form1") +
                             static_cast<char>(name.size()) + name +
                             std::string("\x02\x05\0\0", 4));
    const FormconvOutcome run = Run("--text crafted.dfm");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "formconv: crafted.dfm: Offset 17: the property name "
                       "\"Left = 1#13#10  Top\" is not a valid name\n");
}

// Under a file-size limit a write fails with the system's reason, as any write error does,
// instead of SIGXFSZ ending formconv without a word: the temporary file goes and the old form
// file stays. Form text, which waits in a temporary file until the form is read, fails the
// same way under the limit, and prints nothing; a standard output that cannot take it is named.
TEST_F(FormconvCliTest, AWriteBeyondTheFileSizeLimitFailsWithItsReason) {
    Write("form.txt", LargeFormText());
    Write("FORM.DFM", "the old form");
    const FormconvOutcome run = Run("form.txt FORM.DFM", "ulimit -f 1; ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "formconv: form.txt: Cannot write FORM.DFM: File too large\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"FORM.DFM", "form.txt"}));
    EXPECT_EQ(ReadWholeFile(Path("FORM.DFM")), "the old form");

    ASSERT_EQ(Run("form.txt FORM.DFM").status, 0);
    const FormconvOutcome printed = Run("--text FORM.DFM >printed.txt", "ulimit -f 1; ");
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.err, "formconv: FORM.DFM: Cannot hold the form text in a temporary file: "
                           "File too large\n");
    EXPECT_EQ(ReadWholeFile(Path("printed.txt")), "");
    const FormconvOutcome full = Run("--text FORM.DFM >/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "formconv: FORM.DFM: Cannot write the form text to the standard output: "
                        "No space left on device\n");
}

// An input cut short once formconv has mapped it (the preloaded module cuts it right after the
// mapping) raises SIGBUS: formconv names the input as given, removes the temporary file and
// ends with 128 + SIGBUS; the old form file stays.
TEST_F(FormconvCliTest, AnInputCutShortWhileItIsReadIsNamed) {
    struct Case {
        std::vector<std::string> arguments;
        std::string input; // as the arguments give it
        std::string file;  // as it is on the disk
        std::string content;
    };
    const Case cases[] = {
        {{"form.txt", "FORM.DFM"}, "form.txt", "form.txt", FormFixture("splash.txt")},
        {{"--text", "SPLASH.DFM"}, "SPLASH.DFM", "SPLASH.DFM", FormFixture("splash.dfm")},
        {{"--text", "Splash.Dfm"}, "Splash.Dfm", "SPLASH.DFM", FormFixture("splash.dfm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directory(dir_.Path());
        Write(c.file, c.content);
        Write("FORM.DFM", "the old form");
        const FormconvOutcome run = RunProgram(
            Program(), c.arguments, dir_.Path().string(),
            {{"LD_PRELOAD", ORIEL_CUT_AFTER_MAPPING},
             {"ORIEL_CUT_AFTER_MAPPING", Path(c.file)},
             // A sanitized build: the module comes before the sanitizer's run-time library.
             {"ASAN_OPTIONS", "detect_leaks=1:verify_asan_link_order=0"}});
        EXPECT_EQ(run.status, 128 + SIGBUS) << run.err;
        EXPECT_EQ(run.err, "formconv: " + c.input + ": the file was cut short while it was read\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Names(), (std::vector<std::string>{"FORM.DFM", c.file}));
        EXPECT_EQ(ReadWholeFile(Path("FORM.DFM")), "the old form");
    }
}

// Names that give no form file, as an input of either form and as a target: each says the
// system's reason for it.
TEST_F(FormconvCliTest, AnInputOrTargetThatIsNoFormFileSaysWhy) {
    Write("form.txt", FormFixture("canonical.txt"));
    std::filesystem::create_symlink("loop", Path("loop"));
    std::filesystem::create_symlink("nowhere.dfm", Path("dangling"));
    std::filesystem::create_directory(Path("directory"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* reading; // as an input of the one-file forms
        const char* walking; // as a PATH of the batch form; nullptr when it gives no error
        const char* writing; // as a target; nullptr when it is written
    };
    const Case cases[] = {
        {"loop", "Too many levels of symbolic links", "Too many levels of symbolic links",
         "Too many levels of symbolic links"},
        {"form.txt/x.txt", "Not a directory", "Not a directory", "Not a directory"},
        {"fifo", "it is not a regular file", "not a regular file", "it is not a regular file"},
        {"directory", "it is a directory", nullptr, "it is a directory"},
        {"dangling", "No such file or directory", "No such file or directory", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        for (const std::string& arguments : {"--text " + name, name + " OUT.DFM"}) {
            const FormconvOutcome read = Run(arguments);
            EXPECT_EQ(read.status, 1);
            EXPECT_EQ(read.err,
                      "formconv: " + name + ": Cannot open " + name + ": " + c.reading + "\n");
        }
        const FormconvOutcome walked = Run("-q " + name);
        EXPECT_EQ(walked.status, c.walking ? 1 : 0);
        EXPECT_EQ(walked.err, c.walking ? "formconv: " + name + ": " + c.walking + "\n" : "");
        const FormconvOutcome written = Run("form.txt " + name);
        EXPECT_EQ(written.status, c.writing ? 1 : 0);
        EXPECT_EQ(written.err,
                  c.writing ? "formconv: form.txt: Cannot write " + name + ": " + c.writing + "\n"
                            : "");
    }
    // The dangling link was written through: it names the form file now.
    EXPECT_EQ(ReadWholeFile(Path("nowhere.dfm")), ReadWholeFile(Path("dangling")));
    EXPECT_TRUE(std::filesystem::is_symlink(Path("dangling")));

    // A directory's entry that cannot be reached is named too.
    std::filesystem::create_directory(Path("forms"));
    std::filesystem::create_symlink("LOOP.DFM", Path("forms/LOOP.DFM"));
    const FormconvOutcome walked = Run("-q forms");
    EXPECT_EQ(walked.status, 1);
    EXPECT_EQ(walked.err, "formconv: forms/LOOP.DFM: Too many levels of symbolic links\n");
}

// A form file that formconv would have written otherwise is printed all the same, with a
// warning that its text converts back to other bytes; one that formconv wrote gives none.
TEST_F(FormconvCliTest, AFormFileNotInTheFormFormconvWritesIsPrintedWithAWarning) {
    for (const NonCanonicalForm& form : NonCanonicalForms()) {
        SCOPED_TRACE(form.kind);
        Write("ODD.DFM", form.bytes);
        const FormconvOutcome run = Run("--text ODD.DFM");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, FormFixture("splash.txt"));
        EXPECT_EQ(run.err, "formconv: ODD.DFM: " + NotCanonicalWarning + "\n");
        // The text converts back to the form formconv writes.
        Write("odd.txt", run.out);
        ASSERT_EQ(Run("odd.txt BACK.DFM").status, 0);
        EXPECT_EQ(ReadWholeFile(Path("BACK.DFM")), FormFixture("splash.dfm"));
    }
    Write("form.txt", FormFixture("canonical.txt"));
    ASSERT_EQ(Run("form.txt FORM.DFM").status, 0);
    Write("SPLASH.DFM", FormFixture("splash.dfm"));
    for (const char* written : {"FORM.DFM", "SPLASH.DFM"}) {
        const FormconvOutcome run = Run(std::string("--text ") + written);
        EXPECT_EQ(run.status, 0) << written;
        EXPECT_EQ(run.err, "") << written;
    }
}

} // namespace
} // namespace oriel::test
