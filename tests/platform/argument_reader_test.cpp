// The argument reader reads a command line by an option table: long and single-letter
// options, values taken from the next argument or attached, grouped letters, "--", "-" alone,
// and the reasons a command line cannot be read. The help is laid out from the same table.
#include "platform/argument_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oriel {
namespace {

enum : int { Quiet, Jobs, Name, Include, Help };

constexpr OptionRow Rows[] = {
    {.names = "-q, --quiet", .help = "says nothing", .id = Quiet},
    {.names = "-j",
     .argument = "N",
     .help = "N at a time",
     .id = Jobs,
     .missingValue = "-j needs a number"},
    {.names = "--name", .argument = "NAME", .help = "the name;\nsecond line", .id = Name},
    {.names = "-I", .argument = "DIR", .help = "searched first", .id = Include},
    {.names = "PATH", .help = "a file", .kind = OptionRow::Kind::Operand},
    {.names = "--", .help = "ends the options", .kind = OptionRow::Kind::EndOfOptions},
    {.names = "-h, --help", .id = Help, .hidden = true},
};

constexpr OptionTable Plain{.program = "probe",
                            .usage = "usage: probe [-q] PATH\n",
                            .summary = "Probes.\n",
                            .rows = Rows,
                            .notes = "Exit status: 0.\n"};
constexpr OptionTable Grouped{
    .program = "probe", .rows = Rows, .groupsLetters = true, .dashIsOperand = false};

// Each argument read as "ID:SPELLING=VALUE" or "operand:TEXT", then "error:REASON" when the
// reading stopped at one.
std::string Read(const OptionTable& table, std::vector<std::string> words) {
    words.insert(words.begin(), "probe");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    ArgumentReader reader(table, static_cast<int>(argv.size()), argv.data());
    std::string read;
    while (const std::optional<Argument> argument = reader.Next()) {
        if (argument->option)
            read += std::to_string(argument->option->id) + ":" + std::string(argument->spelling) +
                    "=" + std::string(argument->value) + " ";
        else
            read += "operand:" + std::string(argument->spelling) + " ";
    }
    if (!reader.Error().empty())
        read += "error:" + reader.Error();
    return read;
}

TEST(ArgumentReader, ReadsOptionsAndOperandsByTheTable) {
    const struct {
        const OptionTable& table;
        std::vector<std::string> words;
        std::string read;
    } cases[] = {
        {Plain, {"--quiet", "a", "-q"}, "0:--quiet= operand:a 0:-q= "},
        {Plain, {"--name", "--quiet", "-j", "4"}, "2:--name=--quiet 1:-j=4 "},
        {Plain, {"-Iinc", "-I", "sys"}, "3:-I=inc 3:-I=sys "},
        {Plain, {"-j4"}, "1:-j=4 "},
        {Plain, {"--", "-q", "--name"}, "operand:-q operand:--name "},
        {Plain, {"-", ""}, "operand:- operand: "},
        {Plain, {"--help"}, "4:--help= "},
        {Plain, {"--name"}, "error:option --name needs a value"},
        {Plain, {"-q", "-j"}, "0:-q= error:-j needs a number"},
        {Plain, {"--frob", "a"}, "error:unknown option --frob"},
        {Plain, {"--name=x"}, "error:unknown option --name=x"},
        {Plain, {"-qj"}, "error:unknown option -qj"},
        {Plain, {"PATH"}, "operand:PATH "},
        {Plain, {"--quiet", "-PATH"}, "0:--quiet= error:unknown option -PATH"},
        {Grouped, {"-qj4", "a"}, "0:-q= 1:-j=4 operand:a "},
        {Grouped, {"-qj", "8"}, "0:-q= 1:-j=8 "},
        {Grouped, {"-qh"}, "0:-q= 4:-h= "},
        {Grouped, {"-qx"}, "0:-q= error:unknown option -qx"},
        {Grouped, {"-qj"}, "0:-q= error:-j needs a number"},
        {Grouped, {"-"}, "error:unknown option -"},
        {Grouped, {"--", "-"}, "operand:- "},
    };
    for (const auto& sample : cases) {
        std::string line;
        for (const std::string& word : sample.words)
            line += word + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(Read(sample.table, sample.words), sample.read);
    }
}

TEST(ArgumentReader, TellsWhatStoppedItAndWhatIsLeft) {
    char program[] = "probe", name[] = "--name", quiet[] = "-q", rest[] = "x";
    char* missing[] = {program, quiet, name};
    ArgumentReader lacking(Plain, 3, missing);
    ASSERT_TRUE(lacking.Next());
    EXPECT_FALSE(lacking.Next());
    ASSERT_NE(lacking.LackingValue(), nullptr);
    EXPECT_EQ(lacking.LackingValue()->id, Name);

    char* more[] = {program, quiet, rest};
    ArgumentReader reader(Plain, 3, more);
    ASSERT_TRUE(reader.Next());
    ASSERT_EQ(reader.Remaining().size(), 1u);
    EXPECT_STREQ(reader.Remaining()[0], "x");
    EXPECT_EQ(reader.LackingValue(), nullptr);
}

// The names and values in one column as wide as the widest and two spaces, further lines of
// a help under the first, rows without a help line left out.
TEST(ArgumentReader, HelpLaysTheRowsOutInColumns) {
    EXPECT_EQ(HelpText(Plain), "usage: probe [-q] PATH\n"
                               "\n"
                               "Probes.\n"
                               "  -q, --quiet  says nothing\n"
                               "  -j N         N at a time\n"
                               "  --name NAME  the name;\n"
                               "               second line\n"
                               "  -I DIR       searched first\n"
                               "  PATH         a file\n"
                               "  --           ends the options\n"
                               "Exit status: 0.\n");
}

TEST(ArgumentReader, FindsRowsByAnyOfTheirNamesAndKind) {
    EXPECT_EQ(FindOption(Plain, "--quiet"), &Rows[0]);
    EXPECT_EQ(FindOption(Plain, "-q"), &Rows[0]);
    EXPECT_EQ(FindOption(Plain, "PATH"), nullptr);
    EXPECT_EQ(FindOption(Plain, "PATH", OptionRow::Kind::Operand), &Rows[4]);
    EXPECT_EQ(FindOption(Plain, "--"), nullptr);
    EXPECT_EQ(FindOption(Plain, "-"), nullptr);
}

} // namespace
} // namespace oriel
