/*
 * Checks how TSession finds a database by name and what it reports when it cannot. Names come from
 * the [Databases] section of an alias file and from connections added at run time, and each path
 * leads to a directory of .dbf tables or to an SQLite file. The tests write an alias file, call
 * the session and compare names, fields or error texts. Paths with a drive letter go through
 * DriveTable, which the tests set up and reset around their calls.
 */
#include "platform/database.h"
#include "platform/dos_path.h"

#include "database_test_files.h"
#include "support/environment_override.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

using test::DatabaseError;
using test::MakeDbf;
using test::WriteFile;

// The members depend on each other in order: scratch gives the path, aliasFile keeps it, session
// takes it. The session is built before a test writes the alias file, so the aliases have to be
// read later than construction.
class DatabaseSession : public testing::Test {
protected:
    DatabaseSession() : aliasFile(scratch.File("IDAPI.INI")), session(aliasFile) {}

    test::TempDirectory scratch;
    std::string aliasFile;
    TSession session;
};

TEST_F(DatabaseSession, ReadsTheAliasesOfTheDatabasesSection) {
    // Only the first [Databases] section counts, with its name in any case. Blanks around a name
    // are dropped, and comments, lines without "=" and lines without a name are skipped. Of
    // "Sales" and "SALES" the first spelling stays.
    WriteFile(aliasFile, "; aliases of the database layer\r\n"
                         "[Drivers]\r\n"
                         "NOTANALIAS=/tmp\r\n"
                         "[databases]\r\n"
                         "  Sales = C:\\DATA\\SALES \r\n"
                         "archive=\"/srv/old data\"\r\n"
                         "; DISABLED=/tmp\r\n"
                         "a line without an equals sign\r\n"
                         "=/nameless\r\n"
                         "SALES=/second/spelling\r\n"
                         "DBDEMOS=demos\r\n"
                         "[Other]\r\n"
                         "LATER=/tmp\r\n"
                         "[Databases]\r\n"
                         "SECONDSECTION=/tmp\n");
    EXPECT_EQ(session.DatabaseNames(), (std::vector<ShortString>{"archive", "DBDEMOS", "Sales"}));

    // Added connections are merged with the aliases into one sorted list.
    session.AddConnection("Work", "/tmp");
    session.AddConnection("SALES", "/tmp"); // hides the alias
    EXPECT_EQ(session.DatabaseNames(),
              (std::vector<ShortString>{"archive", "DBDEMOS", "SALES", "Work"}));
    // Added connections clash with each other in any case, although one may share its name with an
    // alias, as SALES just did.
    EXPECT_EQ(DatabaseError([&] { session.AddConnection("work", "/srv"); }),
              "Duplicate database name: work");
    // A name of blanks alone counts as no name.
    EXPECT_EQ(DatabaseError([&] { session.AddConnection(" ", "/srv"); }),
              "A database connection needs a name");

    // Removal ignores case too. With the connection SALES gone, the alias shows again in its own
    // spelling, "Sales".
    session.RemoveConnection("sales");
    session.RemoveConnection("WORK");
    EXPECT_EQ(session.DatabaseNames(), (std::vector<ShortString>{"archive", "DBDEMOS", "Sales"}));
}

TEST_F(DatabaseSession, AMissingAliasFileHasNoAliases) {
    // The alias file is never written here; its absence gives an empty list instead of an error.
    EXPECT_EQ(session.DatabaseNames(), (std::vector<ShortString>{}));
    session.AddConnection("Work", "/tmp");
    EXPECT_EQ(session.DatabaseNames(), (std::vector<ShortString>{"Work"}));
}

TEST_F(DatabaseSession, AnAliasNamesADirectoryOfTablesOrADatabaseFile) {
    WriteFile(scratch.File("tables/CUSTOMER.DBF"), MakeDbf({{"NAME", 'C', 20}}));
    test::RunSql(scratch.File("shop.db"), "CREATE TABLE orders (id INTEGER);");
    // Q: stands for the scratch directory, so Q:\TABLES leads to the "tables" directory below it.
    DriveTable::Set('Q', scratch.Path());
    WriteFile(aliasFile, "[Databases]\n"
                         "DBASE=Q:\\TABLES\n" // a DOS path through the drive table, in any case
                         "LITE=shop.db\n"     // beside the alias file
                         "NATIVE=" +
                             scratch.File("tables") + "\n");

    // The database names are asked for in another case than the file gives them, as "dbase" and
    // "Lite".
    EXPECT_EQ(session.TableNames("dbase", "*.*", true, true),
              (std::vector<ShortString>{"CUSTOMER.DBF"}));
    EXPECT_EQ(session.TableNames("NATIVE", "*.*", false, true),
              (std::vector<ShortString>{"CUSTOMER"}));
    EXPECT_EQ(session.TableNames("Lite", "*.*", true, true), (std::vector<ShortString>{"orders"}));
    EXPECT_EQ(session.FieldDefs("DBASE", "CUSTOMER"),
              (std::vector<TFieldDef>{{1, "NAME", TFieldType::ftString, 20}}));
    EXPECT_EQ(session.OpenTable("LITE", "orders"),
              (std::vector<TFieldDef>{{1, "id", TFieldType::ftInteger, 0}}));
    // The drive table is not part of the session, so the mapping would otherwise outlive this
    // test.
    DriveTable::Reset();
}

TEST_F(DatabaseSession, NamesTheAliasThatCannotBeUsed) {
    // Makes sure that Y: has no mapping, which the DRIVE alias relies on.
    DriveTable::Remove('Y');
    WriteFile(aliasFile, "[Databases]\nEMPTY=\nGONE=/no/such/directory\nDRIVE=Y:\\DATA\n");
    // A named pipe exists but is neither a directory nor a regular file, the one case a missing
    // path cannot cover.
    mkfifo(scratch.File("pipe").c_str(), 0600);
    session.AddConnection("PIPE", ShortString(scratch.File("pipe")));

    // Each error names the database as the caller gave it, and shows the path as written in the
    // alias file, such as Y:\DATA.
    EXPECT_EQ(DatabaseError([&] { session.TableNames("NOPE", "*.*", true, true); }),
              "Unknown database: NOPE");
    EXPECT_EQ(DatabaseError([&] { session.FieldDefs("EMPTY", "T"); }),
              "Database EMPTY has no path");
    EXPECT_EQ(DatabaseError([&] { session.OpenTable("GONE", "T"); }),
              "Database GONE: /no/such/directory does not exist");
    EXPECT_EQ(DatabaseError([&] { session.TableNames("DRIVE", "*.*", true, true); }),
              "Database DRIVE: the drive of Y:\\DATA is not mapped");
    EXPECT_EQ(DatabaseError([&] { session.TableNames("PIPE", "*.*", true, true); }),
              "Database PIPE: " + scratch.File("pipe") + " is neither a directory nor a file");
    DriveTable::Reset();
}

TEST(DatabaseSessionDefault, ReadsIdapiIniInTheWindowsDirectory) {
    test::TempDirectory windows;
    // The file name is in lower case here, so the lookup of IDAPI.INI in the Windows directory
    // must ignore case.
    WriteFile(windows.File("idapi.ini"), "[DATABASES]\nDEMO=/tmp\n");
    test::EnvironmentOverride environment;
    environment.Set("WINDIR", windows.Path());

    // A session built without a path takes its alias file from the directory that WINDIR names.
    EXPECT_EQ(TSession().DatabaseNames(), (std::vector<ShortString>{"DEMO"}));
}

TEST(DatabaseFields, NamesTheFieldClassOfEveryKind) {
    using enum TFieldType;
    // The class names are written out in full rather than put together from the type, so a wrong
    // entry in the mapping cannot agree with itself.
    const std::pair<TFieldType, const char*> cases[] = {
        {ftString, "TStringField"},     {ftSmallint, "TSmallintField"},
        {ftInteger, "TIntegerField"},   {ftWord, "TWordField"},
        {ftBoolean, "TBooleanField"},   {ftFloat, "TFloatField"},
        {ftCurrency, "TCurrencyField"}, {ftBCD, "TBCDField"},
        {ftDate, "TDateField"},         {ftTime, "TTimeField"},
        {ftDateTime, "TDateTimeField"}, {ftBytes, "TBytesField"},
        {ftVarBytes, "TVarBytesField"}, {ftBlob, "TBlobField"},
        {ftMemo, "TMemoField"},         {ftGraphic, "TGraphicField"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(FieldClassName(type), ShortString(name));
}

} // namespace
} // namespace oriel
