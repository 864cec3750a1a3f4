/*
 * Runs a TSession against real SQLite files in a scratch directory. Each test first builds its
 * database with SQLite directly, then asks the session for table names, field definitions or an
 * opened table through the connection name SHOP, and compares the answer or the error message.
 * Between them the tests cover the mapping of column types, odd and overlong names, damaged or
 * locked files, and that reading leaves the files unchanged.
 */
#include "platform/database.h"

#include "database_test_files.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

using test::DatabaseError;
using test::RunSql;
using enum TFieldType;

// The connection is added while the database file does not exist yet; each test creates it with
// RunSql before its first question to the session.
class SqliteTables : public testing::Test {
protected:
    SqliteTables() : file(scratch.File("data/shop.sqlite")), session(scratch.File("IDAPI.INI")) {
        session.AddConnection("SHOP", ShortString(file));
        // SQLite creates a missing database file but not a missing directory, so without this the
        // first RunSql would fail.
        std::filesystem::create_directories(scratch.File("data"));
    }

    // The order of these members matters: file and session are initialised from scratch, and on
    // destruction the session goes before the directory.
    test::TempDirectory scratch;
    std::string file;
    TSession session;
};

// The size is the length of a string field and 0 for every other type.
struct DeclaredCase {
    const char* declared;
    TFieldType type;
    int size;
};

// Case and blanks in a declared type do not matter. A string type without a length gets 255, the
// longest a string field can be, and a longer one becomes a memo. Names outside the usual set go
// by what they contain: BIGINT contains INT and becomes an integer, while MONEY fits no rule and
// ends as a number, here ftBCD.
TEST_F(SqliteTables, MapsTheDeclaredTypes) {
    const DeclaredCase cases[] = {
        {"INTEGER", ftInteger, 0},
        {"int", ftInteger, 0},
        {"SMALLINT", ftSmallint, 0},
        {"VARCHAR(20)", ftString, 20},
        {"varchar ( 40 )", ftString, 40},
        {"CHAR(1)", ftString, 1},
        {"TEXT", ftString, 255},
        {"VARCHAR", ftString, 255},
        {"VARCHAR(255)", ftString, 255},
        {"VARCHAR(256)", ftMemo, 0}, // longer than any string field
        {"REAL", ftFloat, 0},
        {"FLOAT", ftFloat, 0},
        {"DOUBLE", ftFloat, 0},
        {"NUMERIC(10,2)", ftBCD, 0},
        {"DECIMAL", ftBCD, 0},
        {"BOOLEAN", ftBoolean, 0},
        {"DATE", ftDate, 0},
        {"TIME", ftTime, 0},
        {"DATETIME", ftDateTime, 0},
        {"TIMESTAMP", ftDateTime, 0},
        {"BLOB", ftBlob, 0},
        {"MEMO", ftMemo, 0},
        {"CLOB", ftMemo, 0},
        // other names by SQLite's affinity rules
        {"BIGINT", ftInteger, 0},
        {"NVARCHAR(30)", ftString, 30},
        {"CHARACTER VARYING(12)", ftString, 12},
        {"DOUBLE PRECISION", ftFloat, 0},
        {"MONEY", ftBCD, 0},
        {"", ftBlob, 0},
    };
    std::string columns;
    std::vector<TFieldDef> expected;
    for (const DeclaredCase& c : cases) {
        // The size before the push gives both the column's name and its number: the first case
        // becomes c1 with number 1.
        const std::string name = "c" + std::to_string(expected.size() + 1);
        columns += (columns.empty() ? "" : ", ") + name + " " + c.declared;
        expected.push_back(
            {static_cast<int>(expected.size()) + 1, ShortString(name), c.type, c.size});
    }
    // The one row gives OpenTable a record to read; all columns but c1 are NULL in it.
    RunSql(file, "CREATE TABLE kinds (" + columns + "); INSERT INTO kinds (c1) VALUES (1);");

    EXPECT_EQ(session.FieldDefs("SHOP", "kinds"), expected);
    // The table name is found in another letter case, with the same definitions as from FieldDefs.
    EXPECT_EQ(session.OpenTable("SHOP", "KINDS"), expected);
}

// The index and the view must not be listed. AUTOINCREMENT makes SQLite add its own table
// sqlite_sequence, which appears only when the last argument is false.
TEST_F(SqliteTables, ListsTablesAsStored) {
    RunSql(file, R"(
        CREATE TABLE customer (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT);
        CREATE TABLE Orders (id INTEGER);
        CREATE TABLE "notes.db" (id INTEGER);
        CREATE TABLE "my ""odd"" table" (id INTEGER);
        CREATE INDEX customer_name ON customer (name);
        CREATE VIEW big_orders AS SELECT * FROM Orders;
        INSERT INTO customer (name) VALUES ('Ada');
    )");
    // "Orders" comes last because case is ignored; in byte order its capital would put it first.
    const std::vector<ShortString> user{"customer", "my \"odd\" table", "notes.db", "Orders"};
    EXPECT_EQ(session.TableNames("SHOP", "*.*", true, true), user);
    EXPECT_EQ(session.TableNames("SHOP", "", false, true), user);
    EXPECT_EQ(session.TableNames("SHOP", "*.*", true, false),
              (std::vector<ShortString>{"customer", "my \"odd\" table", "notes.db", "Orders",
                                        "sqlite_sequence"}));
    // The dot belongs to the table's name here, so the mask for Paradox files picks just this one
    // table.
    EXPECT_EQ(session.TableNames("SHOP", "*.db", true, true),
              (std::vector<ShortString>{"notes.db"}));
    EXPECT_EQ(session.TableNames("SHOP", "*.dbf", true, true), (std::vector<ShortString>{}));
    EXPECT_EQ(session.TableNames("SHOP", "o*", true, true), (std::vector<ShortString>{"Orders"}));
}

// A name longer than a text is never cut into another name: it is given apart, when asked for.
TEST_F(SqliteTables, ANameLongerThanATextIsGivenApartNotCut) {
    // 14 characters and 286 more make 300, beyond the 255 bytes of a ShortString. The quotes
    // inside the name need escaping, which CreateTable leaves to SQLite.
    const std::string tooLong = "long \"quoted\" " + std::string(286, 'n'); // 300
    RunSql(file, "CREATE TABLE customer (id INTEGER);");
    test::CreateTable(file, tooLong);
    std::vector<std::string> apart;
    EXPECT_EQ(session.TableNames("SHOP", "*.*", true, true, &apart),
              std::vector<ShortString>{"customer"});
    EXPECT_EQ(apart, std::vector<std::string>{tooLong});
    apart.clear();
    // The mask also applies to the names given apart: this one does not end in ".db", so the
    // vector stays empty.
    EXPECT_EQ(session.TableNames("SHOP", "*.db", true, true, &apart), std::vector<ShortString>{});
    EXPECT_TRUE(apart.empty());
    // Without a vector the long name is left out without an error, even though the mask fits it.
    EXPECT_EQ(session.TableNames("SHOP", "long*", true, true), std::vector<ShortString>{});
}

TEST_F(SqliteTables, NamesFromOutsideNeverBecomeSql) {
    // Put between double quotes unescaped, this name would end at its own quote and the rest would
    // run as a statement.
    const std::string odd = "x\"; DROP TABLE customer; --";
    RunSql(file, R"(CREATE TABLE customer (id INTEGER);
                    CREATE TABLE "x""; DROP TABLE customer; --" ("first name" VARCHAR(15), [order] INT);
                    CREATE TABLE 'it''s here' (a DATE);)");

    // Names come back without the quotes or brackets of the definition, even a keyword such as
    // order.
    const std::vector<TFieldDef> oddFields{{1, "first name", ftString, 15},
                                           {2, "order", ftInteger, 0}};
    EXPECT_EQ(session.OpenTable("SHOP", ShortString(odd)), oddFields);
    EXPECT_EQ(session.OpenTable("SHOP", "it's here"),
              (std::vector<TFieldDef>{{1, "a", ftDate, 0}}));

    // These would break out of a double-quoted name, a single-quoted string and a parenthesis.
    // Each has to be looked up as it stands and reported as a table that is not there.
    for (const char* attack :
         {"customer\"; DROP TABLE customer; --", "customer' OR '1'='1", "customer)"})
        EXPECT_EQ(DatabaseError([&] { session.OpenTable("SHOP", attack); }),
                  "Table " + std::string(attack) + " not found in " + file);
    // The customer table is still listed, so no DROP TABLE hidden in a name was run.
    EXPECT_EQ(session.TableNames("SHOP", "customer", true, true),
              (std::vector<ShortString>{"customer"}));
}

TEST_F(SqliteTables, ReportsWhatIsWrongWithTheFileOrTable) {
    RunSql(file, "CREATE TABLE customer (id INTEGER);");
    EXPECT_EQ(DatabaseError([&] { session.FieldDefs("SHOP", "nothing"); }),
              "Table nothing not found in " + file);

    // The file must not be empty, since SQLite takes an empty file for an empty database. SQLite
    // notices the wrong content only when it first reads the file, not on opening it.
    test::WriteFile(scratch.File("data/notes.txt"), std::string(4096, 'x'));
    session.AddConnection("TEXT", ShortString(scratch.File("data/notes.txt")));
    EXPECT_EQ(DatabaseError([&] { session.TableNames("TEXT", "*.*", true, true); }),
              "Database " + scratch.File("data/notes.txt") + ": file is not a database");
}

TEST_F(SqliteTables, OpeningReadsTheFirstRecord) {
    // Small pages, so the table's rows lie on a page of their own that can be spoilt while
    // its definition stays readable.
    RunSql(file, "PRAGMA page_size = 512; CREATE TABLE customer (name TEXT);"
                 "INSERT INTO customer VALUES ('Ada'), ('Blaise');");
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'customer'", -1,
                       &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const int rootPage = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);

    std::string bytes = test::ReadFile(file);
    // Pages are numbered from 1, so root page 2 would cover bytes 512 to 1023. The replacement has
    // the same length, which keeps the other pages in place; the definition is on page 1.
    bytes.replace(std::size_t(rootPage - 1) * 512, 512, std::string(512, '\xEE'));
    test::WriteFile(file, bytes);

    // FieldDefs needs only the definition and still succeeds; OpenTable below goes on to the
    // spoilt page and fails.
    EXPECT_EQ(session.FieldDefs("SHOP", "customer"),
              (std::vector<TFieldDef>{{1, "name", ftString, 255}}));
    EXPECT_EQ(DatabaseError([&] { session.OpenTable("SHOP", "customer"); }),
              "Database " + file + ": database disk image is malformed");
}

TEST_F(SqliteTables, ALockedDatabaseIsAnError) {
    RunSql(file, "CREATE TABLE customer (id INTEGER);");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well, and it lasts until
    // the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; INSERT INTO customer VALUES (1);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    EXPECT_EQ(DatabaseError([&] { session.FieldDefs("SHOP", "customer"); }),
              "Database " + file + ": database is locked");

    sqlite3_exec(writer, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // The same session works again once the lock is gone, so the error has left nothing behind in
    // it.
    EXPECT_EQ(session.FieldDefs("SHOP", "customer").size(), 1u);
}

TEST_F(SqliteTables, LeavesTheFileAsItWas) {
    RunSql(file, "CREATE TABLE customer (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(20));"
                 "INSERT INTO customer (name) VALUES ('Ada');");
    // Taken after the connection and the table were set up, so only what the calls below do can
    // make a difference. It holds the bytes and times of every file in the directory, and an added
    // file would show too.
    const auto before = test::Snapshot(scratch.Path());

    session.TableNames("SHOP", "*.*", true, false);
    session.FieldDefs("SHOP", "customer");
    session.OpenTable("SHOP", "customer");
    session.OpenTable("SHOP", "sqlite_sequence");
    // A failed opening has to leave the files alone as well.
    EXPECT_THROW(session.OpenTable("SHOP", "missing"), EDatabaseError);

    EXPECT_EQ(test::Snapshot(scratch.Path()), before); // no journal either
}

} // namespace
} // namespace oriel
