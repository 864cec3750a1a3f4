/*
 * Turns a database name into an open backend and hands questions about tables to it. A name is
 * sought first among the session's connections, then among the aliases of the alias file; its path
 * is made native, and what lies there picks the backend, a directory for dBASE and a regular file
 * for SQLite. The session keeps no backend: each question opens one and drops it with the answer.
 */
#include "platform/database.h"

#include "platform/database_aliases.h"
#include "platform/database_backend.h"
#include "platform/database_dbase.h"
#include "platform/database_names.h"
#include "platform/database_sqlite.h"
#include "platform/dos_path.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace oriel {

std::unique_ptr<DatabaseBackend> OpenDatabaseAt(const ShortString& database,
                                                const std::string& nativePath) {
    std::error_code ec;
    // With an error_code a missing path does not throw here but reaches the last message below.
    // Links are followed, so a link to a directory opens as dBASE.
    const fs::file_status status = fs::status(nativePath, ec);
    if (fs::is_directory(status))
        return std::make_unique<DbaseDatabase>(nativePath);
    if (fs::is_regular_file(status))
        return std::make_unique<SqliteDatabase>(nativePath);
    if (fs::exists(status))
        throw EDatabaseError("Database " + database.Str() + ": " + nativePath +
                             " is neither a directory nor a file");
    throw EDatabaseError("Database " + database.Str() + ": " + nativePath + " does not exist");
}

TSession::TSession(std::string aliasFile) : aliasFile_(std::move(aliasFile)) {}

std::string TSession::DefaultAliasFile() {
    return WindowsDirectory() + "/IDAPI.INI";
}

void TSession::AddConnection(const ShortString& name, const ShortString& path) {
    // Trimming serves this test only; the name is stored as given, blanks included.
    if (Trim(name).Empty())
        throw EDatabaseError("A database connection needs a name");
    for (const Connection& connection : connections_)
        if (SameText(connection.Name, name))
            throw EDatabaseError("Duplicate database name: " + name.Str());
    connections_.push_back({name, path});
}

void TSession::RemoveConnection(const ShortString& name) {
    // A name that is not there is no error; nothing is erased.
    std::erase_if(connections_,
                  [&](const Connection& connection) { return SameText(connection.Name, name); });
}

std::vector<ShortString> TSession::DatabaseNames() const {
    std::vector<ShortString> names;
    for (const Connection& connection : connections_)
        names.push_back(connection.Name);
    for (const DatabaseAlias& alias : ReadDatabaseAliases(aliasFile_)) {
        bool hidden = false;
        for (const Connection& connection : connections_)
            hidden = hidden || SameText(connection.Name, alias.Name);
        // An alias with a connection's name is left out because Open would take the connection, so
        // the name is listed once.
        if (!hidden)
            names.push_back(alias.Name);
    }
    SortIgnoringCase(names);
    return names;
}

std::unique_ptr<DatabaseBackend> TSession::Open(const ShortString& database) const {
    // An optional tells "not found" from "found with an empty path": a connection with an empty
    // path still hides the alias of its name and ends in the "has no path" error. The first match
    // wins, as the tests of path skip later ones.
    std::optional<ShortString> path;
    for (const Connection& connection : connections_)
        if (!path && SameText(connection.Name, database))
            path = connection.Path;
    if (!path)
        for (const DatabaseAlias& alias : ReadDatabaseAliases(aliasFile_))
            if (!path && SameText(alias.Name, database))
                path = alias.Path;
    if (!path)
        throw EDatabaseError("Unknown database: " + database.Str());
    if (path->Empty())
        throw EDatabaseError("Database " + database.Str() + " has no path");
    const std::string native = AliasNativePath(*path, aliasFile_);
    if (native.empty())
        throw EDatabaseError("Database " + database.Str() + ": the drive of " + path->Str() +
                             " is not mapped");
    return OpenDatabaseAt(database, native);
}

std::vector<ShortString> TSession::TableNames(const ShortString& database,
                                              const ShortString& pattern, bool withExtensions,
                                              bool withoutSystemTables,
                                              std::vector<std::string>* tooLong) const {
    // The temporary backend lives until the result has been built and is then destroyed, which for
    // SQLite closes the file.
    return Open(database)->TableNames(pattern, withExtensions, withoutSystemTables, tooLong);
}

std::vector<TFieldDef> TSession::FieldDefs(const ShortString& database,
                                           const ShortString& table) const {
    return Open(database)->FieldDefs(table);
}

std::vector<TFieldDef> TSession::OpenTable(const ShortString& database,
                                           const ShortString& table) const {
    return Open(database)->OpenTable(table);
}

TSession& Session() {
    // Built at the first call; the language runs this construction once even when several threads
    // arrive together.
    static TSession session;
    return session;
}

} // namespace oriel
