// What every command-line program shares: --version, --help, usage errors that exit 2 naming
// the argument and showing the usage line, and error lines that start with the program's name
// and name the file and the reason.
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <string>
#include <vector>

namespace oriel::test {
namespace {

// Runs each command-line program as a user would and compares exit status, output and error text
// with one common set of rules. One group of tests starts the programs through a helper that
// confines them to a temporary directory; the other loads the bash completion scripts from the
// build directory and calls their functions as the shell would. The two meet where the options
// found in the help text are compared with those that completion offers. A name added to this list
// is put through the version, help and completion checks, but needs its own rows in the tables of
// errors.
const std::vector<std::string> Programs = {"tessel", "resconv", "formconv", "install", "ide"};

// Points the working directory, WINDIR and XDG_RUNTIME_DIR at the test's directory, so relative
// arguments resolve there and lookups through those variables stay away from the user's own files.
// Qt's offscreen platform lets ide start without a display.
ProgramRun RunIn(const TempDirectory& dir, const std::string& program,
                 const std::vector<std::string>& arguments) {
    return RunProgram(std::string(ORIEL_BIN) + "/" + program, arguments, dir.Path(),
                      {{"WINDIR", dir.Path().string()},
                       {"XDG_RUNTIME_DIR", dir.Path().string()},
                       {"QT_QPA_PLATFORM", "offscreen"}});
}

// Without a newline find returns npos, and substr then gives the whole text, so a message of one
// unfinished line is still compared.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(FrontEndConventions, VersionAndHelp) {
    TempDirectory dir;
    for (const std::string& program : Programs) {
        SCOPED_TRACE(program);
        const ProgramRun version = RunIn(dir, program, {"--version"});
        EXPECT_EQ(version.status, 0);
        // The text after the plus sign is joined from adjacent literals at compile time, so
        // ORIEL_VERSION has to be defined as a string literal.
        EXPECT_EQ(version.out, program + " (Oriel) " ORIEL_VERSION "\n");
        EXPECT_EQ(version.err, "");

        const ProgramRun help = RunIn(dir, program, {"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with("usage: " + program)) << help.out;
        // The spaces around the option demand it as a separate word: --version inside brackets or
        // as part of a longer option does not count.
        for (const char* option : {"--help", "--version"})
            EXPECT_NE(help.out.find(" " + std::string(option) + " "), std::string::npos)
                << "a line for " << option << " in\n"
                << help.out;
    }
}

TEST(FrontEndConventions, UsageErrorsExitTwoNamingTheArgument) {
    TempDirectory dir;
    // The reason is the first error line without the program's name, compared in full. The rows
    // cover unknown options, missing or unusable values and surplus operands; a name such as
    // -b.dfm is taken for an option because of its dash, even where a target file could stand.
    const struct {
        const char* program;
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        {"tessel", {"--frob", "x.h"}, "unknown option --frob"},
        {"tessel", {}, "no header file given"},
        {"tessel", {"a.h", "b.h"}, "one header file at a time, not also b.h"},
        {"tessel", {"--dll"}, "option --dll needs a value"},
        {"resconv", {"--frob", "x.res"}, "unknown option --frob"},
        {"resconv", {"a", "b", "c"}, "one source and one target at most, not also c"},
        {"formconv", {"--frob", "x.dfm"}, "unknown option --frob"},
        {"formconv", {"a.txt", "-b.dfm"}, "unknown option -b.dfm"},
        {"formconv", {"--text", "a", "b"}, "one argument too many: b"},
        {"formconv",
         {"-s", "-j", "none", "a"},
         "-j needs a number of jobs from 1 to 1024, not none"},
        {"install", {"--frob"}, "unknown option --frob"},
        {"install", {"--target"}, "--target needs a directory"},
        {"install", {"somewhere"}, "unexpected argument somewhere"},
        {"ide", {"--frob"}, "unknown option --frob"},
        {"ide", {"a.dpr", "b.dpr"}, "only one project can be opened, not also b.dpr"},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(std::string(sample.program) + ": " + sample.reason);
        const ProgramRun run = RunIn(dir, sample.program, sample.arguments);
        EXPECT_EQ(run.status, 2);
        // The usage line belongs on standard error here, while --help prints it on standard
        // output.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FirstLine(run.err), std::string(sample.program) + ": " + sample.reason);
        // If the error text had no newline, npos + 1 would wrap to 0 and the rest would be the
        // whole text, which starts with the program's name and so fails the check below instead of
        // throwing.
        const std::string rest = run.err.substr(run.err.find('\n') + 1);
        EXPECT_TRUE(rest.starts_with(std::string("usage: ") + sample.program)) << run.err;
    }
}

TEST(FrontEndConventions, ErrorLinesNameTheProgramTheFileAndTheReason) {
    TempDirectory dir;
    // Nothing creates this path, and its directory is new, so opening it is bound to fail.
    const std::string missing = dir.File("nothere");
    // The line is a std::string because it holds paths known just at run time. For install it
    // stops before the reason, so only its beginning is fixed.
    const struct {
        const char* program;
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {"tessel",
         {missing + ".h"},
         "tessel: " + missing + ".h: Could not open header file... (No such file or directory)"},
        {"resconv", {missing + ".res"}, "resconv: " + missing + ".res: No such file or directory"},
        {"resconv", {dir.Path().string()}, "resconv: " + dir.Path().string() + ": Is a directory"},
        {"formconv",
         {missing + ".txt", dir.File("out.dfm")},
         "formconv: " + missing + ".txt: Cannot open " + missing +
             ".txt: No such file or directory"},
        {"install", {"--target", dir.File("lib/sub")}, "install: Error during LZCopy: "},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.program);
        const ProgramRun run = RunIn(dir, sample.program, sample.arguments);
        // Status 1 means that the arguments were understood but the work failed; 2 is kept for
        // wrong usage.
        EXPECT_EQ(run.status, 1);
        // A search and not a comparison, as other lines may surround the expected one and the
        // install row gives just a part of its line.
        EXPECT_NE(run.err.find(sample.line), std::string::npos) << run.err;
    }
}

// What the program's bash completion (written by the build from its option table) offers
// for the last of the words, run in the directory given.
ProgramRun Complete(const std::string& program, const std::vector<std::string>& words,
                    const std::filesystem::path& directory) {
    const std::string script = std::string(ORIEL_BUILD) + "/completions/" + program;
    std::string line = program;
    // Quoting matters most for an empty last word, which stands for a cursor after a space: it
    // must stay an element of COMP_WORDS, so that --dll and an empty word give three elements with
    // the program's name.
    for (const std::string& word : words)
        line += " " + ShellQuoted(word);
    // Bash is named explicitly, as the script needs its arrays and complete. extglob is turned on
    // before sourcing because it changes how patterns are parsed. The name of the completion
    // function comes from the registration: sed turns the -F part of complete -p into f=name. The
    // program is element 0 of COMP_WORDS, so the index of the last word equals the number of
    // words. The function gets no arguments, and COMP_LINE and COMP_POINT are not set, so it has
    // to work from the word array. The offers are printed on one line, joined by spaces.
    return RunShell("cd " + ShellQuoted(directory.string()) + " && exec bash -c " +
                    ShellQuoted("shopt -s extglob; source " + ShellQuoted(script) + " && " +
                                "eval \"$(complete -p " + program +
                                " | sed 's/.*-F \\([^ ]*\\).*/f=\\1/')\" && COMP_WORDS=(" + line +
                                ") COMP_CWORD=" + std::to_string(words.size()) +
                                " && { $f; echo \"${COMPREPLY[*]}\"; }"));
}

// Each program's bash completion offers its options, --version among them.
TEST(FrontEndConventions, BashCompletionsOfferTheOptions) {
    TempDirectory dir;
    for (const std::string& program : Programs) {
        SCOPED_TRACE(program);
        const ProgramRun run = Complete(program, {"--ver"}, dir.Path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "--version\n") << run.err;
    }
}

// The options a program's --help names: of each line, its long name, or its short names when it
// has none ("  -a, --all-types  ..." gives --all-types, "  -t, -b  ..." gives -t and -b).
std::set<std::string> OptionsInHelp(const std::string& help) {
    std::set<std::string> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // Option lines are indented by exactly two spaces; continuation lines, indented further,
        // and the usage line are passed over.
        if (!line.starts_with("  -"))
            continue;
        // The names end at the next run of two spaces. In the line for -a, --all-types that run is
        // at position 17, so 15 characters from position 2 are taken. Without such a run npos - 2
        // is still larger than the line, and the rest of it is used.
        const std::string names = line.substr(2, line.find("  ", 2) - 2);
        std::vector<std::string> shorts, longs;
        std::istringstream parts(names);
        for (std::string part; std::getline(parts, part, ',');) {
            // Reading one word drops the space after the comma and a value's placeholder: a part
            // like --mode MODE leaves --mode.
            std::istringstream words(part);
            std::string name;
            words >> name;
            (name.starts_with("--") ? longs : shorts).push_back(name);
        }
        // Short names count only when the line has no long one, since completion is expected to
        // offer one spelling for each option that has both.
        for (const std::string& name : longs.empty() ? shorts : longs)
            options.insert(name);
    }
    return options;
}

// A set, so the order of the offers and repeated ones play no part in the comparison.
std::set<std::string> Words(const std::string& text) {
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// Each program's completion offers exactly the options its --help names (and "--" where the
// program takes it without a help line), tessel --modern its own.
TEST(FrontEndConventions, BashCompletionsOfferEveryOptionOfTheHelp) {
    TempDirectory dir;
    std::vector<std::pair<std::string, std::vector<std::string>>> commands;
    for (const std::string& program : Programs)
        commands.push_back({program, {}});
    // tessel is listed twice because --modern switches it to another set of options, with its own
    // help and its own completion.
    commands.push_back({"tessel", {"--modern"}});
    for (const auto& [program, leading] : commands) {
        SCOPED_TRACE(program + (leading.empty() ? "" : " " + leading[0]));
        std::vector<std::string> arguments = leading;
        arguments.push_back("--help");
        const std::set<std::string> documented = OptionsInHelp(RunIn(dir, program, arguments).out);
        // Two empty sets would be equal, so help text that could no longer be parsed must fail
        // here instead of passing below.
        ASSERT_FALSE(documented.empty());
        std::vector<std::string> words = leading;
        // A lone dash as the word being completed asks for everything that starts with a dash.
        words.push_back("-");
        const ProgramRun run = Complete(program, words, dir.Path());
        EXPECT_EQ(run.status, 0) << run.err;
        std::set<std::string> offered = Words(run.out);
        // The bare -- ends the options and may be offered without a help line. It is removed only
        // if the help does not name it; where the help does, completion must offer it.
        if (!documented.contains("--"))
            offered.erase("--");
        EXPECT_EQ(offered, documented);
    }
}

// Values are completed as the option's row says, operands as the program's table says, and
// tessel --modern offers the modern converter's options.
TEST(FrontEndConventions, BashCompletionsCompleteValuesAndOperands) {
    TempDirectory dir;
    // The upper-case API.DLL checks that extensions are matched without regard to case, and
    // notes.txt must be left out where a header, library or resource is wanted. Constructing the
    // stream is enough to create each empty file.
    for (const char* file : {"API.DLL", "api.h", "app.res", "notes.txt"})
        std::ofstream(dir.File(file)).flush();
    // Offered beside matching files, so the user can go on into it, and alone where a directory is
    // wanted.
    std::filesystem::create_directory(dir.Path() / "inc");
    // Offers are compared as one line, so their order counts here, unlike in the comparison with
    // the help. An empty text means that nothing may be offered: --l has no match in plain tessel
    // but two after --modern, and --unit takes a name that no file can supply.
    const struct {
        const char* program;
        std::vector<std::string> words;
        const char* offered;
    } cases[] = {
        {"tessel", {"--dll", ""}, "API.DLL inc"},
        {"tessel", {""}, "api.h inc"},
        {"tessel", {"--mode", "o"}, "objfpc"},
        {"tessel", {"--modern", "-I", ""}, "inc"},
        {"tessel", {"--modern", "--l"}, "--lib --layout-test"},
        {"tessel", {"--l"}, ""},
        {"tessel", {"--unit", ""}, ""},
        {"resconv", {"--a"}, "--all-types"},
        {"resconv", {""}, "app.res inc"},
        {"formconv", {"-"}, "--text --format -t -b -i -s -j --dry-run -q -- --help --version"},
        {"formconv", {"--format", "s"}, "stream"},
        {"install", {"--target", ""}, "inc"},
        {"install", {""}, ""},
        {"ide", {"--script", "n"}, "notes.txt"},
    };
    for (const auto& sample : cases) {
        std::string line = sample.program;
        for (const std::string& word : sample.words)
            line += " '" + word + "'";
        SCOPED_TRACE(line);
        const ProgramRun run = Complete(sample.program, sample.words, dir.Path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string(sample.offered) + "\n") << run.err;
    }
}

} // namespace
} // namespace oriel::test
