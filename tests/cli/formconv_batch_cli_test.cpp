// formconv's batch form over a tree of forms: which files each combination of switches
// writes and leaves, the exit status and the summary; list files, patterns, in-place
// conversion that fails, and Free Pascal's reader judging every binary file written.
#include "form_file/form_binary_reader.h"
#include "form_file/form_text_reader.h"
#include "formconv_test_forms.h"
#include "platform/dos_file.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

// Form text as later IDEs write it, within what a 16-bit form file holds: a string list
// over several lines, character codes amid quoted parts, binary data.
constexpr const char* LaterText = "object Memo1: TMemo\n"
                                  "  Lines.Strings = (\n"
                                  "    'first line'\n"
                                  "    'caf'#233' '#39'quoted'#39\n"
                                  "    'long ' +\n"
                                  "      'line')\n"
                                  "  Glyph.Data = {\n"
                                  "    0A0B 0C0D\n"
                                  "  }\n"
                                  "end\n";

using Tree = std::map<std::string, std::string>; // relative path -> content

// Gives each test an empty directory, ways to fill it, and a snapshot of it to compare before and
// after formconv runs. Commands go through a shell in that directory, so messages show the same
// relative paths that a user would type. What a run did is judged by comparing two snapshots,
// which also reveals files that formconv should not have left behind.
class FormconvBatchTest : public ::testing::Test {
protected:
    // The tests write below this path and one of them deletes it with its contents, so an empty
    // path must stop them before they start.
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

    static std::string Program() { return std::string(ORIEL_BIN) + "/formconv"; }
    std::string Path(const std::string& name) const { return dir_.File(name); }
    // Creates missing parent directories first, so a test can name a nested file directly; a
    // directory that already exists is no error.
    void Write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(fs::path(Path(name)).parent_path());
        ReplaceFileAtomically(Path(name), bytes);
    }
    // The arguments are raw shell text, so patterns meant for formconv itself need quotes in the
    // call. The text in before runs in the same shell ahead of the program, which lets a ulimit or
    // trap apply to it.
    ProgramRun Run(const std::string& arguments, const std::string& before = "") const {
        return RunShell(before + ShellQuoted(Program()) + " " + arguments, dir_.Path());
    }

    // Binary and text forms in nested directories, a bad file, a pair already converted,
    // a file that is no form and a link back up that a walk must not follow.
    void MakeTree() const {
        // MAIN.TXT has no binary file beside it, so converting it creates one. The PAIR files hold
        // the same form, each being the other's output: converting one rewrites the other with the
        // same bytes, and converting both in one run is a conflict.
        Write("MAIN.TXT", FormFixture("canonical.txt"));
        Write("PAIR.DFM", FormFixture("splash.dfm"));
        Write("PAIR.TXT", FormFixture("splash.txt"));
        Write("sub/SPLASH.DFM", FormFixture("splash.dfm"));
        Write("sub/deep/later.txt", LaterText);
        Write("other/BAD.TXT", "object A: TA\n  Left = )\nend\n");
        Write("NOTES.md", "not a form");
        // The target is relative to the link's own directory, so sub/up leads back to the top of
        // the tree, and a walk that followed it would meet the same files again.
        fs::create_directory_symlink("..", Path("sub/up"));
    }

    // The iterator does not enter directory links by default, so sub/up cannot make it loop.
    // is_regular_file looks through a link, hence the separate test for one. The map keeps paths
    // in byte order, upper case before lower case.
    Tree Files() const {
        Tree tree;
        for (auto it = fs::recursive_directory_iterator(dir_.Path());
             it != fs::recursive_directory_iterator(); ++it)
            if (it->is_regular_file() && !it->is_symlink())
                tree[fs::relative(it->path(), dir_.Path()).string()] =
                    ReadWholeFile(it->path().string());
        return tree;
    }

    TempDirectory dir_{"formconv-batch"};
};

std::vector<std::string> Names(const Tree& tree) {
    std::vector<std::string> names;
    for (const auto& entry : tree)
        names.push_back(entry.first);
    return names;
}

TEST_F(FormconvBatchTest, EachSwitchCombinationOverATree) {
    // The column counts from 1: in the line with Left, after two spaces, the closing parenthesis
    // is the tenth character.
    const std::string bad =
        "formconv: ./other/BAD.TXT: Line 2, column 10: Expected a value but found \")\"\n";
    // Without a direction each file of the pair would overwrite the other, so both are refused and
    // count as failed.
    const std::string pair = "formconv: ./PAIR.DFM: its output ./PAIR.TXT is converted in this run "
                             "too (-b or -t chooses the direction)\n"
                             "formconv: ./PAIR.TXT: its output ./PAIR.DFM is converted in this run "
                             "too (-b or -t chooses the direction)\n";
    // The lists of created and changed files must be in the order of the snapshot's map, as they
    // are compared element by element.
    struct Case {
        const char* arguments;
        std::vector<std::string> created;
        std::vector<std::string> changed;
        int status;
        std::string out;
        std::string err;
    };
    // Six files count as forms; NOTES.md appears in no total. With -s alone MAIN.TXT, SPLASH.DFM
    // and later.txt are converted, while the pair and BAD.TXT fail: 3 and 3. With -b the three
    // good texts are converted, BAD.TXT fails and the two binary files are skipped. Without -s
    // only the top directory is read, which leaves 2 converted and 1 skipped. PAIR.DFM is
    // rewritten under -b with the bytes it had, so it is not listed as changed. For named
    // directories the message lacks ./, which the two substr calls cut out after the 10 characters
    // of the prefix.
    const Case cases[] = {
        {"-s .",
         {"MAIN.DFM", "sub/SPLASH.TXT", "sub/deep/later.dfm"},
         {},
         1,
         "3 converted, 3 failed, 0 skipped\n",
         pair + bad},
        {"-t -s .", {"sub/SPLASH.TXT"}, {}, 0, "2 converted, 0 failed, 4 skipped\n", ""},
        {"-b -s .",
         {"MAIN.DFM", "sub/deep/later.dfm"},
         {},
         1,
         "3 converted, 1 failed, 2 skipped\n",
         bad},
        {"-b .", {"MAIN.DFM"}, {}, 0, "2 converted, 0 failed, 1 skipped\n", ""},
        {"-it -s -j 3 .",
         {},
         {"PAIR.DFM", "sub/SPLASH.DFM"},
         0,
         "2 converted, 0 failed, 4 skipped\n",
         ""},
        {"-i -s other sub",
         {},
         {"sub/SPLASH.DFM", "sub/deep/later.txt"},
         1,
         "2 converted, 1 failed, 0 skipped\n",
         bad.substr(0, 10) + bad.substr(12)},
        {"--dry-run -b -s .",
         {},
         {},
         1,
         "./MAIN.TXT -> ./MAIN.DFM\n./PAIR.TXT -> ./PAIR.DFM\n./sub/deep/later.txt -> "
         "./sub/deep/later.dfm\n3 to convert, 1 failed, 2 skipped\n",
         bad},
        {"-q -b -s -j1 .", {"MAIN.DFM", "sub/deep/later.dfm"}, {}, 1, "", bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Each case starts from a fresh tree, because outputs of the previous one would turn
        // created files into existing ones and set up new pairs.
        fs::remove_all(dir_.Path());
        fs::create_directory(dir_.Path());
        MakeTree();
        const Tree before = Files();
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        const Tree after = Files();
        std::vector<std::string> created, changed;
        for (const auto& [name, content] : after) {
            const auto old = before.find(name);
            if (old == before.end())
                created.push_back(name);
            else if (old->second != content)
                changed.push_back(name);
        }
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(changed, c.changed);
        // In-place conversion keeps the file's name too, so no combination may make a path
        // disappear.
        for (const std::string& name : Names(before))
            EXPECT_TRUE(after.count(name)) << name << " is gone";
        // Whatever was converted reads back as the description of its source.
        if (after.at("PAIR.DFM") == before.at("PAIR.DFM")) {
            // Left out when PAIR.DFM has changed: after -it that name holds text, which the binary
            // reader is not meant for.
            EXPECT_EQ(ReadFormFile(after.at("PAIR.DFM")), ReadFormText(after.at("PAIR.TXT")));
        }
        if (after.count("sub/deep/later.dfm")) {
            EXPECT_EQ(ReadFormFile(after.at("sub/deep/later.dfm")), ReadFormText(LaterText));
        }
        if (after.count("sub/SPLASH.TXT")) {
            // Text output is compared byte for byte, not just as a description, so its layout is
            // checked as well.
            EXPECT_EQ(after.at("sub/SPLASH.TXT"), FormFixture("splash.txt"));
        }
    }
}

TEST_F(FormconvBatchTest, ListFilesPatternsAndNamesThatGiveNothing) {
    MakeTree();
    // The list mixes comments, blank lines, surrounding spaces, a tab and a carriage return, none
    // of which may become part of a name. SUB/deep differs in case from the directory on disk, and
    // missing.txt does not exist.
    Write("forms.lst", "# the forms of the project\n\n  MAIN.TXT  \r\n\t\n# sub/SPLASH.DFM\n"
                       "SUB/deep\nmissing.txt\n");
    const ProgramRun listed = Run("-b --dry-run @forms.lst 'sub/*.DFM' 'OTHER/*.txt'");
    EXPECT_EQ(listed.status, 1);
    EXPECT_EQ(listed.out, "MAIN.TXT -> MAIN.DFM\nSUB/deep/later.txt -> SUB/deep/later.dfm\n"
                          "2 to convert, 2 failed, 1 skipped\n");
    EXPECT_EQ(listed.err, "formconv: missing.txt: No such file or directory\n"
                          "formconv: OTHER/BAD.TXT: Line 2, column 10: Expected a value but "
                          "found \")\"\n");

    // Two ways to match nothing have different reasons: the directory forms does not exist,
    // whereas sub can be read but holds no such file. Each counts as one failure.
    const ProgramRun nothing = Run("-- 'forms/*.DFM' 'sub/*.pas'");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err, "formconv: forms/: Cannot read the directory: No such file or "
                           "directory\nformconv: sub/*.pas: no file matches\n");
    EXPECT_EQ(nothing.out, "0 converted, 2 failed, 0 skipped\n");

    // A list that cannot be opened is a failure with status 1, not wrong usage.
    const ProgramRun list = Run("@nolist");
    EXPECT_EQ(list.status, 1);
    EXPECT_TRUE(list.err.starts_with("formconv: nolist: Cannot open")) << list.err;
}

TEST_F(FormconvBatchTest, AFailedInPlaceConversionKeepsTheOriginal) {
    MakeTree();
    const Tree before = Files();
    // BAD.TXT cannot be read; SPLASH.DFM's text does not fit under a 1-block file limit.
    const ProgramRun run = Run("-i other/BAD.TXT sub/SPLASH.DFM", "trap '' XFSZ; ulimit -f 1; ");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("formconv: sub/SPLASH.DFM: Cannot write"), std::string::npos) << run.err;
    EXPECT_EQ(Files(), before); // byte-identical, and no temporary file left
}

// Under a file-size limit a file whose output does not fit fails with the system's reason and
// the run goes on: no temporary file is left, the old output stays.
TEST_F(FormconvBatchTest, AnOutputBeyondTheFileSizeLimitFailsAndTheRunGoesOn) {
    Write("forms/BIG.TXT", LargeFormText());
    // An older output of BIG.TXT, there to show that a failed write leaves it as it was. Under -b
    // it is itself the one file skipped.
    Write("forms/BIG.DFM", FormFixture("splash.dfm"));
    Write("forms/small.txt", "object A: TA\nend\n");
    const Tree before = Files();
    // No trap this time: formconv has to cope with the signal itself, or it would be ended at
    // BIG.TXT and small.txt would not be converted.
    const ProgramRun run = Run("-b -s forms", "ulimit -f 1; ");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "formconv: forms/BIG.TXT: Cannot write forms/BIG.DFM: File too large\n");
    EXPECT_EQ(run.out, "1 converted, 1 failed, 1 skipped\n");
    // Apart from small.dfm the tree must equal the old one. The new file's content is copied from
    // the disk, so the comparison proves only that it is the sole addition; its meaning is checked
    // separately below.
    Tree expected = before;
    expected["forms/small.dfm"] = ReadWholeFile(Path("forms/small.dfm"));
    EXPECT_EQ(Files(), expected);
    EXPECT_EQ(ReadFormFile(expected["forms/small.dfm"]), ReadFormText("object A: TA\nend\n"));
}

// Every binary file that formconv would have written otherwise is converted and named in a
// warning, in the order of the paths, whether written, listed or run quietly; the files
// formconv wrote give none, and the run succeeds.
TEST_F(FormconvBatchTest, AFormFileNotInTheFormFormconvWritesIsConvertedWithAWarning) {
    const std::vector<NonCanonicalForm> forms = NonCanonicalForms();
    std::string warnings;
    // The numbers have no leading zeros, so the warnings are built in path order only up to ten
    // forms: as text, ODD10 would sort before ODD2.
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const std::string name = "odd/ODD" + std::to_string(i) + ".DFM";
        Write(name, forms[i].bytes);
        warnings += "formconv: ./" + name + ": " + NotCanonicalWarning + "\n";
    }
    Write("SPLASH.DFM", FormFixture("splash.dfm"));
    Write("sub/MAIN.TXT", FormFixture("canonical.txt"));
    // Leaves sub/MAIN.DFM written by formconv itself, which the runs below must convert without a
    // warning.
    ASSERT_EQ(Run("-q sub").status, 0);
    // The two added are SPLASH.DFM and sub/MAIN.DFM, both converted without a warning.
    const std::size_t count = forms.size() + 2;
    struct Case {
        const char* arguments;
        std::string out;
    };
    // The row with the summary has to come first: it counts sub/MAIN.TXT as the one skipped, but
    // it also writes a text file for each binary one, and these would raise the number in a later
    // run.
    const Case cases[] = {
        {"-t -s .", std::to_string(count) + " converted, 0 failed, 1 skipped\n"},
        {"-q -t -s .", ""},
        {"--dry-run -q -t -s .", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 0);
        // Quiet mode silences the summary but not the warnings, and a dry run must read the files
        // closely enough to give the same ones.
        EXPECT_EQ(run.err, warnings);
        EXPECT_EQ(run.out, c.out);
    }
    // Every odd form describes the same form as the splash fixture, so the text must come out
    // identical whatever the binary looked like.
    for (std::size_t i = 0; i < forms.size(); ++i)
        EXPECT_EQ(ReadWholeFile(Path("odd/ODD" + std::to_string(i) + ".TXT")),
                  FormFixture("splash.txt"))
            << forms[i].kind;
}

TEST_F(FormconvBatchTest, UsageErrorsNameTheBadOption) {
    // Among these, -j stands without a value, with one that is no number and with 0, which is
    // below the least number of jobs. --dry shows that long options cannot be shortened, and --
    // and -q name no file to convert.
    for (const char* arguments :
         {"-b -t x", "-j", "-j x y", "-j 0 y", "--dry x", "-sz x", "--", "-q"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with("formconv: ")) << run.err;
        EXPECT_NE(run.err.find("\nusage: formconv FORM.TXT FORM.DFM"), std::string::npos);
    }
    // An unknown letter in a bundle is reported with the whole bundle: -sz, not -z.
    EXPECT_TRUE(Run("-sz x").err.starts_with("formconv: unknown option -sz\n"));
    EXPECT_TRUE(Run("-b -t x").err.starts_with("formconv: -b and -t cannot be used together\n"));
}

// Many forms on several threads: every binary file read by Free Pascal's reader as the
// description of its text, every text file read back by ours as that of its binary file.
TEST_F(FormconvBatchTest, FreePascalReadsEveryBinaryFileWritten) {
    ORIEL_REQUIRE_PEER("fpc", "fp-compiler, fp-units-fcl");
    // Kept apart from the forms, so the compiled reader and its unit files are not in the tree
    // that formconv walks and counts.
    TempDirectory peerDir("formconv-peer");
    const ProgramRun compiled =
        RunShell("fpc -v0 -Mobjfpc -FE" + ShellQuoted(peerDir.Path()) + " -FU" +
                 ShellQuoted(peerDir.Path()) + " " +
                 ShellQuoted(std::string(ORIEL_FIXTURES) + "/form_file/dfmtext.pas") + " 2>&1");
    ASSERT_EQ(compiled.status, 0) << compiled.out;
    const std::vector<std::string> texts = {FormFixture("canonical.txt"), FormFixture("loose.txt"),
                                            FormFixture("splash.txt"), LaterText};
    // Twelve binary and twelve text forms are spread over three directories. The number in each
    // name is unique, so no two files share an output and no direction has to be given.
    for (int i = 0; i < 24; ++i) {
        const std::string group = "g" + std::to_string(i % 3) + "/";
        if (i % 2)
            Write(group + "T" + std::to_string(i) + ".TXT", texts[i % texts.size()]);
        else
            Write(group + "B" + std::to_string(i) + ".DFM", FormFixture("splash.dfm"));
    }
    // Four jobs for 24 files make each thread's share more than one form on average, so state kept
    // between conversions would have a chance to show.
    const ProgramRun run = Run("-j 4 -s .");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "24 converted, 0 failed, 0 skipped\n");
    for (int i = 0; i < 24; ++i) {
        // Must build the same names as the loop that wrote the files: i = 7 gives g1/T7 in both.
        const std::string stem =
            "g" + std::to_string(i % 3) + "/" + (i % 2 ? "T" : "B") + std::to_string(i);
        SCOPED_TRACE(stem);
        if (i % 2) {
            // The reader gets the absolute path of the output and prints the form as text. That
            // text is parsed again before the comparison, so differences in layout between the two
            // programs do not matter.
            const ProgramRun peer =
                RunProgram(peerDir.File("dfmtext"), {Path(stem + ".DFM")}, dir_.Path());
            ASSERT_EQ(peer.status, 0) << peer.err;
            EXPECT_EQ(ReadFormText(peer.out), ReadFormText(texts[i % texts.size()]));
        } else {
            // For binary sources the check runs the other way: the text written is parsed and must
            // describe the same form as the fixture it came from.
            EXPECT_EQ(ReadFormText(ReadWholeFile(Path(stem + ".TXT"))),
                      ReadFormFile(FormFixture("splash.dfm")));
        }
    }
}

} // namespace
} // namespace oriel::test
