/*
 * Runs the .dbf side of TSession against tables in a scratch directory, most of them built byte by
 * byte with MakeDbf. A test writes its files through the fixture, asks the session for table
 * names, a field list or an opened table, and compares the result or the text of the
 * EDatabaseError. FieldDefs needs only the header, while OpenTable also looks at the records, so
 * damage after the header tells the two apart. The last test uses neither files nor session and
 * feeds ParseDbfHeader directly.
 */
#include "platform/database.h"
#include "platform/database_dbase.h"

#include "database_test_files.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

using test::DbfField;
using test::MakeDbf;
using test::WriteFile;
using enum TFieldType;

// Gives each test its own scratch directory and a session whose database DATA is the "data"
// directory below it.
class DbaseTables : public testing::Test {
protected:
    // No test here writes the IDAPI.INI named to the session, so DATA is the only database it
    // knows.
    DbaseTables() : session(scratch.File("IDAPI.INI")) {
        session.AddConnection("DATA", ShortString(scratch.File("data")));
    }

    // The file lands below "data"; WriteFile creates missing directories, so a name may hold a
    // subdirectory.
    void Write(const std::string& name, const std::string& bytes) {
        WriteFile(scratch.File("data/" + name), bytes);
    }

    // The message of the error that FieldDefs (or OpenTable) raises for the table.
    std::string FieldDefsError(const ShortString& table, bool open = false) {
        // The table name is passed along only to label the failure when the call raises no error.
        return test::DatabaseError(
            [&] { open ? session.OpenTable("DATA", table) : session.FieldDefs("DATA", table); },
            table.Str());
    }

    // Must stay declared before session: members are initialised in this order, and the session's
    // constructor argument asks scratch for a path.
    test::TempDirectory scratch;
    TSession session;
};

// One header field with the type and size expected for it; size stays 0 for the types that carry
// no length.
struct KindCase {
    DbfField field;
    TFieldType type;
    int size;
};

TEST_F(DbaseTables, MapsEveryFieldTypeOfTheHeader) {
    // The digits of an N field without decimals choose its type: four digits (9999) fit 16 bits,
    // five (99999) need 32. Any decimals make it a float. A type letter that is not known, the
    // lower-case "c" included, falls back to raw bytes of the field's length.
    const KindCase cases[] = {
        {{"NAME", 'C', 20}, ftString, 20},
        {{"INITIAL", 'C', 1}, ftString, 1},
        {{"LONGTEXT", 'C', 254}, ftString, 254},
        {{"TINY", 'N', 1}, ftSmallint, 0},
        {{"SMALL", 'N', 4}, ftSmallint, 0},
        {{"MEDIUM", 'N', 5}, ftInteger, 0},
        {{"LARGE", 'N', 9}, ftInteger, 0},
        {{"HUGE", 'N', 10}, ftFloat, 0}, // ten digits overflow 32 bits
        {{"PRICE", 'N', 8, 2}, ftFloat, 0},
        {{"RATIO", 'F', 12, 4}, ftFloat, 0},
        {{"PAID", 'L', 1}, ftBoolean, 0},
        {{"SINCE", 'D', 8}, ftDate, 0},
        {{"NOTES", 'M', 10}, ftMemo, 0},
        {{"DATA", 'B', 10}, ftBlob, 0},
        {{"PHOTO", 'G', 10}, ftGraphic, 0},
        {{"STAMP", 'T', 8}, ftBytes, 8},
        {{"RAW", 'X', 3}, ftBytes, 3},
        {{"LOWER_C", 'c', 5}, ftBytes, 5},
    };
    std::vector<DbfField> fields;
    std::vector<TFieldDef> expected;
    for (const KindCase& c : cases) {
        fields.push_back(c.field);
        // Field numbers start at 1, so the size of the list before the push plus one is the next
        // number.
        expected.push_back(
            {static_cast<int>(expected.size()) + 1, ShortString(c.field.Name), c.type, c.size});
    }
    // The one record gives OpenTable something to read; MakeDbf pads "x" with spaces to the full
    // record length.
    Write("KINDS.DBF", MakeDbf(fields, {"x"}, 0x83));

    EXPECT_EQ(session.FieldDefs("DATA", "KINDS.DBF"), expected);
    EXPECT_EQ(session.OpenTable("DATA", "KINDS.DBF"), expected);
}

TEST_F(DbaseTables, ReadsAFileWrittenByAnotherProgram) {
    // The session works on a copy, so the fixture file itself is not opened as a table.
    test::WriteFile(scratch.File("data/CUSTOMER.DBF"),
                    test::ReadFile(ORIEL_FIXTURES "/database/dbase/CUSTOMER.DBF"));
    const std::vector<TFieldDef> expected{
        {1, "CUSTNO", ftInteger, 0}, {2, "NAME", ftString, 20}, {3, "CITY", ftString, 15},
        {4, "BALANCE", ftFloat, 0},  {5, "PAID", ftBoolean, 0}, {6, "SINCE", ftDate, 0},
    };
    EXPECT_EQ(session.OpenTable("DATA", "CUSTOMER.DBF"), expected);
}

TEST_F(DbaseTables, ListsTheDbfFilesThatMatchThePattern) {
    const std::string table = MakeDbf({{"ID", 'N', 4}});
    Write("CUSTOMER.DBF", table);
    Write("orders.dbf", table);
    Write("Notes.DBF", table);
    Write("PARTS.DB", table);
    Write("readme.txt", "not a table");
    // WriteFile creates the parent directories, so ARCHIVE.DBF becomes a directory whose name
    // matches the masks.
    Write("ARCHIVE.DBF/INSIDE.DBF", table); // a directory is no table

    struct Case {
        const char* pattern;
        bool withExtensions;
        std::vector<ShortString> names;
    };
    const Case cases[] = {
        {"*.*", true, {"CUSTOMER.DBF", "Notes.DBF", "orders.dbf"}},
        {"*.dbf", true, {"CUSTOMER.DBF", "Notes.DBF", "orders.dbf"}},
        {"", true, {"CUSTOMER.DBF", "Notes.DBF", "orders.dbf"}},
        {"*.db", true, {}},
        {"c*.*", true, {"CUSTOMER.DBF"}},
        {"?????.dbf", true, {"Notes.DBF"}},
        {"*.*", false, {"CUSTOMER", "Notes", "orders"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(session.TableNames("DATA", c.pattern, c.withExtensions, true), c.names)
            << c.pattern;
}

TEST_F(DbaseTables, FindsATableByNameWithoutRegardToCaseOrExtension) {
    Write("CUSTOMER.DBF", MakeDbf({{"ID", 'N', 4}}));
    const std::vector<TFieldDef> expected{{1, "ID", ftSmallint, 0}};
    EXPECT_EQ(session.FieldDefs("DATA", "customer"), expected);
    EXPECT_EQ(session.FieldDefs("DATA", "Customer.Dbf"), expected);

    // The message shows the file name that was looked for, with the extension added to the bare
    // table name.
    EXPECT_EQ(FieldDefsError("MISSING"), "Table MISSING.DBF not found in " + scratch.File("data"));
    // A name with a separator or a drive, the parent directory and the empty name are refused as
    // invalid, not reported as missing, so a table name cannot lead out of the database's
    // directory.
    for (const char* outside :
         {"../IDAPI.INI", "..", "sub/CUSTOMER.DBF", "sub\\CUSTOMER.DBF", "C:CUSTOMER.DBF", ""})
        EXPECT_NE(FieldDefsError(outside).find("Invalid table name"), std::string::npos) << outside;
}

// Cutting the last byte leaves a string exactly as long as the header, so offsets from its end are
// easy to reckon.
std::string Header(std::vector<DbfField> fields) {
    const std::string table = MakeDbf(fields);
    return table.substr(0, table.size() - 1); // without the end-of-file mark
}

TEST_F(DbaseTables, RejectsDamagedHeadersWithTheirReason) {
    // The header takes 32 + 2 * 32 + 1 = 97 bytes and a record 1 + 10 + 3 = 14. AGE's descriptor
    // starts at offset 64, its length byte is at 64 + 16, and the terminator is at 96.
    const std::string good = Header({{"NAME", 'C', 10}, {"AGE", 'N', 3}});
    // Returns a copy of the good header with the bytes at one offset overwritten, its length
    // unchanged, so each case differs from a valid table in one place.
    auto with = [&](std::size_t at, std::string bytes) {
        return std::string(good).replace(at, bytes.size(), bytes);
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    // Offset 8 holds the header length and offset 10 the record length, both low byte first:
    // "\x40\x00" claims 64 bytes, which ends before the terminator, and "\x10\x00" claims records
    // of 16 bytes instead of 14.
    const Case cases[] = {
        {"empty file", "", "the header is truncated (0 of 32 bytes)"},
        {"short table descriptor", good.substr(0, 20), "the header is truncated (20 of 32 bytes)"},
        {"short field descriptors", good.substr(0, 64), "the header is truncated (64 of 97 bytes)"},
        {"text file", "Hello, this is not a table at all; just some text.",
         "not a dBASE table (version byte 0x48)"},
        {"dBASE 7 layout", with(0, "\x04"), "not a dBASE table (version byte 0x04)"},
        {"missing terminator", with(96, " "),
         "the field descriptors have no terminator 0x0D within the header's 97 bytes"},
        {"header length too small", with(8, std::string("\x40\x00", 2)),
         "the field descriptors have no terminator 0x0D within the header's 64 bytes"},
        {"field without a name", with(64, std::string(1, '\0')), "field 2 has no name"},
        {"field of length 0", with(64 + 16, std::string(1, '\0')), "field AGE has length 0"},
        {"record length wrong", with(10, std::string("\x10\x00", 2)),
         "the record length 16 does not match the fields' 14 bytes"},
        {"no fields", Header({}), "the table has no fields"},
    };
    for (const Case& c : cases) {
        Write("BAD.DBF", c.bytes);
        EXPECT_EQ(FieldDefsError("BAD.DBF"),
                  "Table " + scratch.File("data/BAD.DBF") + ": " + c.reason)
            << c.what;
    }
}

TEST_F(DbaseTables, OpeningReadsTheRecords) {
    const std::vector<DbfField> fields{{"NAME", 'C', 10}};
    std::string shortFile = MakeDbf(fields, {"Ada", "Blaise", "Carl"});
    // The file is 65 header bytes, three records of 11 and the end mark, 99 in all. Dropping 12
    // removes the mark and the whole third record, while the header still counts three.
    shortFile.resize(shortFile.size() - 12);
    Write("SHORT.DBF", shortFile);
    EXPECT_EQ(session.FieldDefs("DATA", "SHORT").size(), 1u); // the header alone is whole
    EXPECT_EQ(FieldDefsError("SHORT", true), "Table " + scratch.File("data/SHORT.DBF") +
                                                 ": the file is shorter than its 3 records");

    std::string badFlag = MakeDbf(fields, {"Ada"});
    // Offset 65 is the first byte after the header, the deletion flag of the first record; a space
    // or "*" is valid there.
    badFlag[65] = 'Z';
    Write("FLAG.DBF", badFlag);
    EXPECT_EQ(FieldDefsError("FLAG", true),
              "Table " + scratch.File("data/FLAG.DBF") +
                  ": the first record is damaged (deletion flag 0x5A)");

    std::string deleted = MakeDbf(fields, {"Ada"});
    deleted[65] = '*';
    Write("DELETED.DBF", deleted);
    Write("EMPTY.DBF", MakeDbf(fields));
    // A first record marked as deleted and a table without records both open normally.
    const std::vector<TFieldDef> expected{{1, "NAME", ftString, 10}};
    EXPECT_EQ(session.OpenTable("DATA", "DELETED"), expected);
    EXPECT_EQ(session.OpenTable("DATA", "EMPTY"), expected);
}

TEST_F(DbaseTables, LeavesEveryFileAsItWas) {
    Write("CUSTOMER.DBF", MakeDbf({{"NAME", 'C', 10}, {"PHOTO", 'G', 10}}, {"Ada"}, 0x83));
    Write("BAD.DBF", "garbage");
    // The snapshot holds the bytes and modification time of each file, so it also shows a file
    // created, removed or rewritten unchanged.
    const auto before = test::Snapshot(scratch.Path());

    session.TableNames("DATA", "*.*", true, true);
    session.FieldDefs("DATA", "CUSTOMER");
    session.OpenTable("DATA", "CUSTOMER");
    EXPECT_THROW(session.OpenTable("DATA", "BAD"), EDatabaseError);
    // Opening a table that does not exist must fail without creating NEW.DBF.
    EXPECT_THROW(session.OpenTable("DATA", "NEW"), EDatabaseError);

    EXPECT_EQ(test::Snapshot(scratch.Path()), before);
}

// Every prefix of a header and every byte of it changed: a field list or EDatabaseError.
TEST(DbfHeader, SurvivesEveryTruncationAndByteChange) {
    const std::string table =
        MakeDbf({{"NAME", 'C', 10}, {"AGE", 'N', 3}, {"PAID", 'L', 1}}, {"Ada"});
    // Only EDatabaseError is swallowed; an exception of another type escapes and fails the test.
    auto parse = [](const std::string& bytes) {
        try {
            ParseDbfHeader(bytes, "T.DBF");
        } catch (const EDatabaseError&) {
        }
    };
    // The bound is inclusive, so both the empty string and the whole table are parsed.
    for (std::size_t length = 0; length <= table.size(); ++length)
        parse(table.substr(0, length));
    // Each byte in turn takes the lowest and highest value, the header terminator, a space and the
    // largest positive signed char; lengths, counts and type letters are all hit this way.
    for (std::size_t at = 0; at < table.size(); ++at)
        for (const unsigned char value : {0x00, 0x0D, 0x20, 0x7F, 0xFF}) {
            std::string changed = table;
            changed[at] = static_cast<char>(value);
            parse(changed);
        }
}

} // namespace
} // namespace oriel
