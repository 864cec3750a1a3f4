// Export ordinals from a definition file: the first matching line wins, and reading the file
// once gives what reading it again from its start for every name would give.
#include "conversion_fixture.h"
#include "header_converter/export_table.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <random>

namespace oriel {
namespace {

// Checks the ordinal texts that ExportTable gathers from the lines of a definition file. Fixed
// examples go through Lookup, which builds a new table for each name. Random definitions are
// compared with Reread, which applies the table's own line test and text extraction to one line
// after another, so that test checks the single read and not the matching rules. The last test
// works on a file on disk.
std::optional<ShortString> Lookup(const std::string& definition, const char* name) {
    test::StringLineSource lines(definition);
    return ExportTable(lines, "").Ordinal(name);
}

// The reference: every line from the start, the first that matches.
std::optional<ShortString> Reread(const std::string& definition, const ShortString& name) {
    // A new source for each call puts the search back at the first line.
    test::StringLineSource lines(definition);
    ShortString line;
    while (lines.ReadLine(line))
        if (ExportTable::LineMatches(line, name))
            return ExportTable::OrdinalText(line);
    return std::nullopt;
}

TEST(ExportTable, FindsTheOrdinalOfTheFirstMatchingLine) {
    // FOOBAR stands before FOO, so a match on the mere beginning of a word would give 7 for FOO.
    // The second FOO line must lose to the first, so 13 must not appear.
    const std::string definition = test::Lines({
        "LIBRARY MYLIB",
        "EXPORTS",
        "    FOOBAR    @7",
        "    FOO    @12 RESIDENTNAME",
        "    FOO    @13",
        "BAR @ 2 0",
        "\tTABBED\t@4",
        "    NOORDINAL",
        "    XBAZ BAZ @9",
        "    QUUX @10 ; QUUX",
        "QUUX2@11",
    });
    EXPECT_EQ(Lookup(definition, "FOO"),
              ShortString("12RESIDENTNAME")); // every non-blank after the "@"
    EXPECT_EQ(Lookup(definition, "FOOBAR"), ShortString("7"));
    // Blanks inside the ordinal are dropped too, so "@ 2 0" becomes 20.
    EXPECT_EQ(Lookup(definition, "BAR"), ShortString("20"));
    EXPECT_EQ(Lookup(definition, "TABBED"), ShortString("4"));
    EXPECT_EQ(Lookup(definition, "NOORDINAL"), std::nullopt); // no "@"
    EXPECT_EQ(Lookup(definition, "BAZ"), std::nullopt);       // its first occurrence follows an "X"
    EXPECT_EQ(Lookup(definition, "QUUX"), ShortString("10;QUUX"));
    EXPECT_EQ(Lookup(definition, "QUUX2"), std::nullopt); // "@" follows the name directly
    EXPECT_EQ(Lookup(definition, "MYLIB"), std::nullopt);
    EXPECT_EQ(Lookup(definition, "Foo"), std::nullopt); // names are compared with case
    EXPECT_EQ(Lookup(definition, ""), std::nullopt);
}

// Only words of export lines count, and only those not already in upper case.
TEST(ExportTable, KnowsTheNamesListedInAnotherCase) {
    test::StringLineSource lines(test::Lines({
        "LIBRARY MyLib",
        "EXPORTS",
        "    MyOpen    @1",
        "    FOO       @2",
        "    closeit   @3",
        "    Noordinal",
    }));
    const ExportTable table(lines, "");
    for (const char* name : {"MYOPEN", "CLOSEIT"})
        EXPECT_TRUE(table.ListsInOtherCase(name)) << name;
    // FOO is listed in upper case already, the lines of MyLib and Noordinal have no "@", and
    // MyOpen is asked for in its listed spelling instead of upper case.
    for (const char* name : {"FOO", "MYLIB", "NOORDINAL", "MyOpen", "MISSING"})
        EXPECT_FALSE(table.ListsInOtherCase(name)) << name;
}

TEST(ExportTable, NameAtTheEndOfALine) {
    // The end of the line ends a word as a blank does. The "@" may stand before the name, and then
    // the name becomes part of the text after it, giving 5LAST.
    EXPECT_EQ(Lookup("@5 LAST\r\n", "LAST"), ShortString("5LAST"));
}

TEST(ExportTable, AgreesWithRereadingForEveryName) {
    // The fixed seed gives the same definitions on every run, so a failure can be repeated.
    std::mt19937 random(1996);
    // Pieces are joined without separators, so "FO" and "O" can form FOO, and an "@" or a control
    // character can touch a name.
    const char* const words[] = {"FOO",  "BAR",          "FOOBAR", "@",  "@1", "@22",    " ",
                                 "  ",   "\t",           "X",      "FO", "O",  "BARFOO", ";",
                                 "\x01", "RESIDENTNAME", "FOO@3",  "@@"};
    for (int round = 0; round < 200; ++round) {
        std::string definition;
        // Zero lines and empty lines both occur. The longest line is six times RESIDENTNAME, 72
        // characters, which fits in a ShortString.
        const int lines = static_cast<int>(random() % 12);
        for (int line = 0; line < lines; ++line) {
            const int pieces = static_cast<int>(random() % 7);
            for (int piece = 0; piece < pieces; ++piece)
                definition += words[random() % std::size(words)];
            definition += "\r\n";
        }
        test::StringLineSource source(definition);
        // One table answers all nine names, so a lookup that disturbed the table would show in a
        // later one.
        const ExportTable table(source, "");
        for (const char* name :
             {"FOO", "BAR", "FOOBAR", "X", "O", "FO", "BARFOO", "RESIDENTNAME", "@1"})
            EXPECT_EQ(table.Ordinal(name), Reread(definition, name)) << "name " << name << " in\n"
                                                                     << definition;
    }
}

// These lookups need a definition file on disk, since the table is also given its path.
class ExportTableFileTest : public test::ConversionTest {};

TEST_F(ExportTableFileTest, NamesWithControlCharactersAreLookedUpByRereading) {
    // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    Write("ODD.DEF", "  A\x01"
                     "B @3\r\n  A\x01"
                     "B @4\r\n");
    TextReader reader(Src("ODD.DEF").string());
    FileLineSource lines(reader);
    const ExportTable table(lines, Src("ODD.DEF").string());
    // The name is found whole across the control character, and the first line wins over the one
    // with 4.
    EXPECT_EQ(table.Ordinal("A\x01"
                            "B"),
              ShortString("3"));
    EXPECT_EQ(table.Ordinal("A"), ShortString("3")); // a control character ends a word
    EXPECT_EQ(table.Ordinal("B"), ShortString("3"));
}

} // namespace
} // namespace oriel
