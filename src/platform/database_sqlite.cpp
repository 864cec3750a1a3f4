/*
 * Answers questions about the tables of one SQLite file through short-lived prepared statements on
 * a read-only connection. Table names pass the mask, the system-table test and the length limit in
 * that order; fields have their declared type parsed and mapped, by exact name first and by
 * affinity after. Opening a table also reads its first row. Statements are locals of the methods,
 * so they are finalized before the destructor closes the connection. Errors on opening, preparing,
 * binding or stepping become EDatabaseError.
 */
#include "platform/database_sqlite.h"

#include "platform/database_names.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <filesystem>

namespace oriel {

namespace {

// How long a read waits for another connection's write lock before it gives up.
constexpr int BusyTimeoutMs = 500;

EDatabaseError Failure(const std::string& fileName, sqlite3* db) {
    // sqlite3_errmsg speaks of the latest call on the connection, so this must run before any
    // other call on db.
    return EDatabaseError("Database " + fileName + ": " + sqlite3_errmsg(db));
}

// One prepared statement, finalized on every path.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql, const std::string& fileName)
        : db_(db), fileName_(fileName) {
        // The size is passed, so sql needs no terminating zero. When preparing fails, statement_
        // stays null and the destructor does not run, as the constructor has thrown; nothing is
        // left to finalize.
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_,
                               nullptr) != SQLITE_OK)
            throw Failure(fileName_, db_);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, std::string_view text) {
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text at once, so the
        // caller's view may end before the first Step.
        if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            throw Failure(fileName_, db_);
    }
    // True while there is a row.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE)
            throw Failure(fileName_, db_);
        return result == SQLITE_ROW;
    }
    int Integer(int column) { return sqlite3_column_int(statement_, column); }
    // The view points into SQLite's memory and holds only until the next Step or the statement's
    // end, so callers copy what they keep. A NULL value gives an empty view.
    std::string_view Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string_view(text, sqlite3_column_bytes(statement_, column))
                    : std::string_view();
    }

private:
    sqlite3* db_;
    // A reference, so the string must outlive the statement; the methods here pass the database's
    // own member.
    const std::string& fileName_;
    sqlite3_stmt* statement_ = nullptr;
};

// "VARCHAR ( 20 )" -> name "VARCHAR", first number 20 (0 when there is none).
struct DeclaredType {
    std::string Name;
    int Length = 0;
};

// Upper-cases the part before the parenthesis and reduces each run of blanks to one: " double
// precision (10,2)" gives the name "DOUBLE PRECISION" and the length 10. Without a parenthesis the
// whole text is the name.
DeclaredType Parse(std::string_view declared) {
    DeclaredType type;
    const std::size_t open = declared.find('(');
    for (const char c : declared.substr(0, open)) {
        const bool blank = std::isspace(static_cast<unsigned char>(c));
        if (!blank)
            type.Name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (!type.Name.empty() && type.Name.back() != ' ')
            type.Name += ' ';
    }
    if (!type.Name.empty() && type.Name.back() == ' ')
        type.Name.pop_back();
    if (open != std::string_view::npos) {
        std::string_view arguments = declared.substr(open + 1);
        while (!arguments.empty() && std::isspace(static_cast<unsigned char>(arguments.front())))
            arguments.remove_prefix(1);
        // from_chars accepts no leading blanks, hence the loop above, and stops at the first
        // character that is no digit, so "10,2" gives 10. No number, or one too large for int,
        // counts as no length.
        const auto [end, error] =
            std::from_chars(arguments.data(), arguments.data() + arguments.size(), type.Length);
        if (error != std::errc())
            type.Length = 0;
    }
    return type;
}

// VARCHAR(20) is a string of 20, VARCHAR(300) a memo. No length, or a negative one, gives the
// longest string, so a bare TEXT is a string of 255.
FieldKind StringKind(int length) {
    if (length > ShortString::MaxLength)
        return {TFieldType::ftMemo, 0};
    return {TFieldType::ftString, length > 0 ? length : ShortString::MaxLength};
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

} // namespace

FieldKind SqliteFieldKind(std::string_view declaredType) {
    const DeclaredType type = Parse(declaredType);
    const std::string& name = type.Name;
    // Exact names go first because affinity knows nothing of several of them: DATE or BOOLEAN
    // would otherwise fall through to the BCD at the end.
    if (name == "INTEGER" || name == "INT")
        return {TFieldType::ftInteger, 0};
    if (name == "SMALLINT")
        return {TFieldType::ftSmallint, 0};
    if (name == "VARCHAR" || name == "CHAR" || name == "TEXT")
        return StringKind(type.Length);
    if (name == "REAL" || name == "FLOAT" || name == "DOUBLE")
        return {TFieldType::ftFloat, 0};
    if (name == "NUMERIC" || name == "DECIMAL")
        return {TFieldType::ftBCD, 0};
    if (name == "BOOLEAN")
        return {TFieldType::ftBoolean, 0};
    if (name == "DATE")
        return {TFieldType::ftDate, 0};
    if (name == "TIME")
        return {TFieldType::ftTime, 0};
    if (name == "DATETIME" || name == "TIMESTAMP")
        return {TFieldType::ftDateTime, 0};
    if (name == "BLOB")
        return {TFieldType::ftBlob, 0};
    if (name == "MEMO" || name == "CLOB")
        return {TFieldType::ftMemo, 0};

    // SQLite's affinity rules, in their order.
    if (Contains(name, "INT"))
        return {TFieldType::ftInteger, 0};
    // The order matters for a name with several of these parts: "FLOATING POINT" has already
    // become an integer for the INT in POINT. VARCHAR2(30) gets here and is a string of 30.
    if (Contains(name, "CHAR") || Contains(name, "CLOB") || Contains(name, "TEXT"))
        return StringKind(type.Length);
    // A column declared without a type has an empty name and counts as a blob.
    if (Contains(name, "BLOB") || name.empty())
        return {TFieldType::ftBlob, 0};
    if (Contains(name, "REAL") || Contains(name, "FLOA") || Contains(name, "DOUB"))
        return {TFieldType::ftFloat, 0};
    return {TFieldType::ftBCD, 0};
}

std::string QuotedIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

SqliteDatabase::SqliteDatabase(std::string fileName) : fileName_(std::move(fileName)) {
    // An absolute path is never taken for a "file:" URI.
    const std::string absolute = std::filesystem::absolute(fileName_).string();
    // Read-only without the create flag, so a missing file is an error and is not created.
    const int result = sqlite3_open_v2(absolute.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (result != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails, and only that handle has the
        // full message; without one, the result code must do. The text is copied before the close
        // because it belongs to the handle.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
        // Closed here since the destructor does not run for a constructor that throws.
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDatabaseError("Database " + fileName_ + ": " + message);
    }
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db_);
}

std::vector<ShortString> SqliteDatabase::TableNames(const ShortString& pattern, bool,
                                                    bool withoutSystemTables,
                                                    std::vector<std::string>* tooLong) {
    std::vector<ShortString> names;
    Statement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", fileName_);
    while (tables.Step()) {
        const std::string_view name = tables.Text(0);
        if (!MatchesTableMask(name, pattern.View()))
            continue;
        // substr clips at the end of a shorter name, so the comparison is then simply unequal. As
        // this comes before the length test, a system table left out is not reported as too long.
        if (withoutSystemTables && SameText(ShortString(name.substr(0, 7)), "sqlite_"))
            continue;
        // A longer name would not fit a ShortString and, cut, would name no table, so it goes to
        // tooLong, when given, in full.
        if (name.size() > static_cast<std::size_t>(ShortString::MaxLength)) {
            if (tooLong)
                tooLong->emplace_back(name);
            continue;
        }
        names.emplace_back(name);
    }
    SortIgnoringCase(names);
    return names;
}

std::vector<TFieldDef> SqliteDatabase::FieldDefs(const ShortString& table) {
    std::vector<TFieldDef> fields;
    Statement columns(db_, "SELECT cid, name, type FROM pragma_table_info(?1)", fileName_);
    columns.Bind(1, table.View());
    while (columns.Step()) {
        const FieldKind kind = SqliteFieldKind(columns.Text(2));
        // cid counts columns from 0, field numbers start at 1.
        fields.push_back(
            {columns.Integer(0) + 1, ShortString(columns.Text(1)), kind.DataType, kind.Size});
    }
    if (fields.empty())
        throw EDatabaseError("Table " + table.Str() + " not found in " + fileName_);
    return fields;
}

std::vector<TFieldDef> SqliteDatabase::OpenTable(const ShortString& table) {
    // Asked first so that a missing table gives the "not found" message, not SQLite's error from
    // preparing the SELECT.
    std::vector<TFieldDef> fields = FieldDefs(table);
    Statement firstRecord(db_, "SELECT * FROM " + QuotedIdentifier(table.View()) + " LIMIT 1",
                          fileName_);
    // Preparing reads no record; the step does and raises if that fails. An empty table just
    // returns false, which is no error.
    firstRecord.Step();
    return fields;
}

} // namespace oriel
