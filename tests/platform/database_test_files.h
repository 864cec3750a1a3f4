// Test files for the database layer: scratch directories (TempDirectory), .dbf files written byte
// by byte in the dBASE III layout, SQLite databases made through the library, snapshots that show a
// file was left as it was, and the message of the error a call raises.
#pragma once

#include "platform/database.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace oriel::test {

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below a directory with its bytes and modification time.
struct FileState {
    std::string Bytes;
    std::filesystem::file_time_type Modified;
    friend bool operator==(const FileState&, const FileState&) = default;
};

inline std::map<std::string, FileState> Snapshot(const std::string& directory) {
    std::map<std::string, FileState> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
        if (entry.is_regular_file())
            files[entry.path().string()] = {ReadFile(entry.path().string()),
                                            entry.last_write_time()};
    return files;
}

struct DbfField {
    std::string Name;
    char Type;
    int Length;
    int Decimals = 0;
};

// A dBASE III table: the 32-byte table descriptor, one 32-byte descriptor per field, the
// terminator 0x0D, then the records (each a deletion flag and the fields' bytes) and 0x1A.
inline std::string MakeDbf(const std::vector<DbfField>& fields,
                           const std::vector<std::string>& records = {},
                           std::uint8_t version = 0x03) {
    auto put16 = [](std::string& bytes, std::size_t at, unsigned value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
    };
    unsigned recordLength = 1;
    for (const DbfField& field : fields)
        recordLength += static_cast<unsigned>(field.Length);
    const unsigned headerLength = 32 + 32 * static_cast<unsigned>(fields.size()) + 1;

    std::string bytes(32, '\0');
    bytes[0] = static_cast<char>(version);
    bytes[1] = 95, bytes[2] = 7, bytes[3] = 14; // last update 1995-07-14
    put16(bytes, 4, static_cast<unsigned>(records.size()));
    put16(bytes, 8, headerLength);
    put16(bytes, 10, recordLength);
    for (const DbfField& field : fields) {
        std::string descriptor(32, '\0');
        descriptor.replace(0, field.Name.size(), field.Name);
        descriptor[11] = field.Type;
        descriptor[16] = static_cast<char>(field.Length);
        descriptor[17] = static_cast<char>(field.Decimals);
        bytes += descriptor;
    }
    bytes += '\x0D';
    for (const std::string& record : records) {
        std::string padded = " " + record;
        padded.resize(recordLength, ' ');
        bytes += padded;
    }
    return bytes + '\x1A';
}

// Runs the SQL on a new or existing database file.
inline void RunSql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message << "\n" << sql;
}

// Adds a table of that name with one INTEGER column ID to the SQLite file, the name quoted by
// SQLite itself.
inline void CreateTable(const std::string& file, const std::string& name) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* sql = sqlite3_mprintf("CREATE TABLE \"%w\" (ID INTEGER)", name.c_str());
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_free(sql);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << name;
}

// The message of the database error that the call raises; a failure when it raises none (what
// names the call in the failure).
inline std::string DatabaseError(const std::function<void()>& call, const std::string& what = "") {
    try {
        call();
    } catch (const EDatabaseError& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no error" << (what.empty() ? "" : " for " + what);
    return {};
}

} // namespace oriel::test
