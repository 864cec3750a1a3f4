/*
 * Checks, on strings in the test's own process, how Pascal project sources are read and edited and
 * how a form file tells its class and name. ReadUsesClause and UnitNameOf only read;
 * AddToUsesClause and AddToMainBlock return the changed text, so one's result can be passed to the
 * other. The form tests start from the sample project's MAIN.DFM and cut or alter its bytes to
 * reach the cases that must be refused.
 */
#include "ide/form_file.h"
#include "ide/project_source.h"
#include "ide_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>

namespace oriel::ide {
namespace {

// The word "uses" stands in each of the three kinds of Pascal comment before the real clause, so a
// plain search for it would find the wrong place.
TEST(UsesClause, ReadsUnitsFilesAndFormsPastCommentsAndDirectives) {
    const std::string source = "program Demo; { uses Fake; }\r\n"
                               "(* uses Other; *)\r\n"
                               "// uses Third;\r\n"
                               "uses\r\n"
                               "  Forms, {$IFDEF X} {$ENDIF}\r\n"
                               "  Main in 'MAIN.PAS' {MainForm},\r\n"
                               "  Odd in 'it''s.pas',\r\n"
                               "  Util in 'SUB\\UTIL.PAS' { Helper } ;\r\n"
                               "begin\r\nend.\r\n";
    const UsesClause clause = ReadUsesClause(source);
    ASSERT_EQ(clause.state, UsesClause::State::Present);
    // The compiler directives between Forms and Main add no entries. A unit without "in" has an
    // empty file.
    ASSERT_EQ(clause.entries.size(), 4u);
    EXPECT_EQ(clause.entries[0].name, "Forms");
    EXPECT_EQ(clause.entries[0].file, "");
    EXPECT_EQ(clause.entries[1].name, "Main");
    EXPECT_EQ(clause.entries[1].file, "MAIN.PAS");
    EXPECT_EQ(clause.entries[1].formName, "MainForm");
    // A doubled quote inside a Pascal string stands for one quote, so 'it''s.pas' is read as
    // it's.pas.
    EXPECT_EQ(clause.entries[2].file, "it's.pas");
    EXPECT_EQ(clause.entries[2].formName, "");
    EXPECT_EQ(clause.entries[3].file, "SUB\\UTIL.PAS");
    // The blanks inside the braces are not part of the form's name.
    EXPECT_EQ(clause.entries[3].formName, "Helper");
    // The end is the offset of the closing semicolon itself, not the one after it.
    EXPECT_EQ(source[clause.end], ';');
}

// A source without a clause is kept apart from one whose clause cannot be understood. Here the
// latter are a file name without quotes and a clause that reaches "begin" without its semicolon.
TEST(UsesClause, AbsentAndUnreadableClausesAreTold) {
    EXPECT_EQ(ReadUsesClause("program P;\r\nbegin\r\nend.\r\n").state, UsesClause::State::Absent);
    EXPECT_EQ(ReadUsesClause("program P;\r\nuses Main in MAIN;\r\n").state,
              UsesClause::State::Unreadable);
    EXPECT_EQ(ReadUsesClause("program P;\r\nuses Main in 'MAIN.PAS'\r\nbegin end.").state,
              UsesClause::State::Unreadable);
}

TEST(ProjectSourceEdits, AddAUnitAndItsFormCreation) {
    struct Case {
        const char* name;
        std::string source;
        std::string expected;
    };
    const std::string entry = "Splashfm in 'SPLASHFM.PAS' {Splash}";
    const std::string create = "Application.CreateForm(TSplash, Splash);";
    // The first source has both a uses clause and a form creation to follow; the second lacks the
    // creation, the third the clause and Application.Run as well. The last has bare line feeds and
    // no line end after "end.", and both must stay so.
    const Case cases[] = {
        {"after the last unit and the last form creation",
         "program Demo;\r\n\r\nuses\r\n  Forms,\r\n  Main in 'MAIN.PAS' "
         "{MainForm};\r\n\r\nbegin\r\n"
         "  Application.CreateForm(TMainForm, MainForm);\r\n  Application.Run;\r\nend.\r\n",
         "program Demo;\r\n\r\nuses\r\n  Forms,\r\n  Main in 'MAIN.PAS' {MainForm},\r\n  " + entry +
             ";\r\n\r\nbegin\r\n  Application.CreateForm(TMainForm, MainForm);\r\n  " + create +
             "\r\n  Application.Run;\r\nend.\r\n"},
        {"before Application.Run when no form is created yet",
         "program Demo;\r\nuses Forms;\r\nbegin\r\n  Application.Run;\r\nend.\r\n",
         "program Demo;\r\nuses Forms,\r\n  " + entry + ";\r\nbegin\r\n  " + create +
             "\r\n  Application.Run;\r\nend.\r\n"},
        {"a new uses clause after the heading, before the final end",
         "program Demo;\r\nbegin\r\nend.\r\n",
         "program Demo;\r\n\r\nuses\r\n  " + entry + ";\r\nbegin\r\n  " + create + "\r\nend.\r\n"},
        {"line ends of the file kept", "program Demo;\nuses Forms;\nbegin\nend.",
         "program Demo;\nuses Forms,\n  " + entry + ";\nbegin\n  " + create + "\nend."},
    };
    // The main block is edited in the text that the first edit returned, so each case checks both
    // edits together. In the second case "Forms;" becomes "Forms," with the new entry and the
    // semicolon on the next line.
    for (const Case& c : cases)
        EXPECT_EQ(AddToMainBlock(AddToUsesClause(c.source, entry), create), c.expected) << c.name;
}

TEST(ProjectSourceEdits, UnitName) {
    // The comment before the heading is skipped, and a program heading gives an empty name because
    // it names no unit.
    EXPECT_EQ(UnitNameOf("{ banner }\r\nunit Splashfm;\r\ninterface"), "Splashfm");
    EXPECT_EQ(UnitNameOf("program Demo;"), "");
}

// Pascal identifiers are ASCII whatever the locale: under a Latin-1 locale, where the byte of
// "\xE9" (e acute) is a letter, it still ends the unit name.
TEST(ProjectSourceEdits, IdentifiersAreAsciiUnderEveryLocale) {
    // The name is copied because a later setlocale call may overwrite the string that the query
    // returned.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    bool latin1 = false;
    // An installed locale is not enough: a name such as fr_FR may stand for another character set,
    // so isalpha must also accept the byte 0xE9 before the locale counts as Latin-1.
    for (const char* locale : {"en_US.ISO-8859-1", "de_DE.ISO-8859-1", "fr_FR", "af_ZA"})
        if (std::setlocale(LC_CTYPE, locale) && std::isalpha(0xE9)) {
            latin1 = true;
            break;
        }
    const std::string name = UnitNameOf("unit Caf\xE9;");
    // The locale belongs to the whole process, so it is put back before the test can skip or fail
    // and leave it to later tests.
    std::setlocale(LC_CTYPE, saved.c_str());
    if (!latin1)
        GTEST_SKIP() << "no Latin-1 locale is installed";
    EXPECT_EQ(name, "Caf");
}

TEST(FormFile, ReadsTheFormOfAResourceWrappedOrBareStream) {
    FormIdentity identity;
    const std::string sample = test::ReadFile(std::string(ORIEL_EXAMPLES) + "/demo/MAIN.DFM");
    ASSERT_TRUE(ReadFormIdentity(sample, identity));
    EXPECT_EQ(identity.className, "TMainForm");
    EXPECT_EQ(identity.name, "MainForm");

    // Cutting everything before the signature TPF0 takes away the resource header and leaves the
    // bare stream.
    const std::string bare = sample.substr(sample.find("TPF0"));
    ASSERT_TRUE(ReadFormIdentity(bare, identity));
    EXPECT_EQ(identity.className, "TMainForm");

    // A start of only 24 bytes, a text that is no form and empty input must all give false.
    EXPECT_FALSE(ReadFormIdentity(sample.substr(0, 24), identity));
    EXPECT_FALSE(ReadFormIdentity("unit Main;", identity));
    EXPECT_FALSE(ReadFormIdentity("", identity));
}

// A wrapped stream is taken only from a raw-data entry whose length reaches to the end of the
// bytes; an ordinal name is stepped over as the 0xFF and its 16-bit number.
TEST(FormFile, TheResourceHeaderMustWrapTheStreamExactly) {
    const std::string sample = test::ReadFile(std::string(ORIEL_EXAMPLES) + "/demo/MAIN.DFM");
    // The header starts with 0xFF and the 16-bit type, so the name begins at offset 3. Its closing
    // zero byte is the first one found from there, and nameEnd is the offset just after it.
    const std::size_t nameEnd = sample.find('\0', 3) + 1;
    std::string bitmapType = sample;
    // The byte at offset 1 is the low half of the type number; 2 turns the raw-data entry into a
    // bitmap.
    bitmapType[1] = 2;
    // The number 256 is stored low byte first as 00 01, so it holds a zero byte that must not be
    // taken for the end of a text name. The last two cases differ from the sample by a single
    // byte, one too many and one too few, so the length must match exactly.
    const struct {
        const char* name;
        std::string bytes;
        bool read;
    } cases[] = {
        {"an ordinal name of 256",
         sample.substr(0, 3) + std::string("\xFF\x00\x01", 3) + sample.substr(nameEnd), true},
        {"a bitmap entry", bitmapType, false},
        {"bytes after the stream", sample + "x", false},
        {"a stream cut short", sample.substr(0, sample.size() - 1), false},
    };
    for (const auto& c : cases) {
        // A fresh identity for each case keeps a class name read earlier from passing for this
        // one's.
        FormIdentity identity;
        EXPECT_EQ(ReadFormIdentity(c.bytes, identity), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(identity.className, "TMainForm") << c.name;
        }
    }
}

} // namespace
} // namespace oriel::ide
