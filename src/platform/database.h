// The database layer: named databases (aliases from the alias file, plus the connections a
// session holds), each a directory of dBASE tables or an SQLite database file; their table
// names and field definitions. Databases are only ever read.
//
// The alias file is IDAPI.INI in the Windows directory; its section [Databases] holds one
// NAME=PATH line per alias. A directory makes a dBASE database, a file an SQLite database.
#pragma once

#include "platform/exceptions.h"
#include "platform/short_string.h"

#include <memory>
#include <string>
#include <vector>

namespace oriel {

class DatabaseBackend;

// The data kinds of fields.
enum class TFieldType {
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftBlob,
    ftMemo,
    ftGraphic,
};

// The name of the field class that holds a kind: "TStringField", "TSmallintField", ...
ShortString FieldClassName(TFieldType type);

struct TFieldDef {
    int FieldNo = 0; // from 1, in the table's order
    ShortString Name;
    TFieldType DataType = TFieldType::ftString;
    int Size = 0; // bytes of a string or fixed-bytes field; 0 for every other kind

    friend bool operator==(const TFieldDef&, const TFieldDef&) = default;
};

// Every failure of the layer; the message names the database or file and says what is wrong.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

class TSession {
public:
    // Aliases are read from aliasFile (a DOS or native path) at every call, so edits show.
    explicit TSession(std::string aliasFile = DefaultAliasFile());

    // IDAPI.INI in the Windows directory.
    static std::string DefaultAliasFile();
    const std::string& AliasFile() const { return aliasFile_; }

    // A database known to this session only; it hides an alias of the same name (ignoring
    // case). Raises EDatabaseError for an empty or duplicate name.
    void AddConnection(const ShortString& name, const ShortString& path);
    void RemoveConnection(const ShortString& name);

    // Aliases and connections, each name once, in alphabetical order ignoring case.
    std::vector<ShortString> DatabaseNames() const;

    // The tables of a database whose names match the DOS wildcard pattern ("*.dbf", "*.*";
    // empty matches all), in alphabetical order ignoring case. dBASE tables are files and
    // keep their extension only when withExtensions is set; SQLite tables are named as stored,
    // its own sqlite_... tables left out when withoutSystemTables is set. A matching name
    // longer than a text (255 characters) cannot be listed: it goes to tooLong, when given, in
    // the database's order.
    std::vector<ShortString> TableNames(const ShortString& database, const ShortString& pattern,
                                        bool withExtensions, bool withoutSystemTables,
                                        std::vector<std::string>* tooLong = nullptr) const;

    // The table's fields in order, read from its definition alone.
    std::vector<TFieldDef> FieldDefs(const ShortString& database, const ShortString& table) const;

    // Checks that the table can be read (its first record is read) and returns its fields.
    std::vector<TFieldDef> OpenTable(const ShortString& database, const ShortString& table) const;

private:
    struct Connection {
        ShortString Name;
        ShortString Path;
    };

    // The backend of a connection or alias; raises EDatabaseError for an unknown name.
    std::unique_ptr<DatabaseBackend> Open(const ShortString& database) const;

    std::string aliasFile_;
    std::vector<Connection> connections_;
};

// The session of the process.
TSession& Session();

} // namespace oriel
