// What the session asks of a database once its name is resolved to a directory or file.
#pragma once

#include "platform/database.h"

#include <memory>
#include <string>
#include <vector>

namespace oriel {

// A field's kind as a backend reads it from its definition.
struct FieldKind {
    TFieldType DataType;
    int Size; // as TFieldDef::Size
};

class DatabaseBackend {
public:
    virtual ~DatabaseBackend() = default;

    // As TSession::TableNames.
    virtual std::vector<ShortString> TableNames(const ShortString& pattern, bool withExtensions,
                                                bool withoutSystemTables,
                                                std::vector<std::string>* tooLong) = 0;
    virtual std::vector<TFieldDef> FieldDefs(const ShortString& table) = 0;
    virtual std::vector<TFieldDef> OpenTable(const ShortString& table) = 0;
};

// The database at a path: a directory of .dbf files, or an SQLite database file (opened
// read-only). Raises EDatabaseError naming database when the path is neither.
std::unique_ptr<DatabaseBackend> OpenDatabaseAt(const ShortString& database,
                                                const std::string& nativePath);

} // namespace oriel
