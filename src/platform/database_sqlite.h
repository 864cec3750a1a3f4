// SQLite databases: one file, opened read-only; tables from sqlite_master, fields from the
// table_info pragma with their declared types mapped onto the data kinds.
#pragma once

#include "platform/database_backend.h"

#include <string>
#include <string_view>

struct sqlite3;

namespace oriel {

// The data kind of a declared column type. The names of the usual SQL types map directly
// (INTEGER, VARCHAR(n), NUMERIC, DATE, MEMO, ...); any other type goes by SQLite's own
// affinity rules. A string longer than 255 bytes, which no string field holds, is a memo.
FieldKind SqliteFieldKind(std::string_view declaredType);

// An identifier in double quotes, its own double quotes doubled.
std::string QuotedIdentifier(std::string_view name);

class SqliteDatabase : public DatabaseBackend {
public:
    // Raises EDatabaseError when the file cannot be opened.
    explicit SqliteDatabase(std::string fileName);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    std::vector<ShortString> TableNames(const ShortString& pattern, bool withExtensions,
                                        bool withoutSystemTables,
                                        std::vector<std::string>* tooLong) override;
    std::vector<TFieldDef> FieldDefs(const ShortString& table) override;
    std::vector<TFieldDef> OpenTable(const ShortString& table) override;

private:
    std::string fileName_;
    sqlite3* db_ = nullptr;
};

} // namespace oriel
