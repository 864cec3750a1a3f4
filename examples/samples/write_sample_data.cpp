// Writes the sample project's data into a directory: SHOP.SQLITE, an SQLite database made by
// running shop.sql, and dbase/CUSTOMER.DBF, a dBASE III table of customers. Each file is built
// under a temporary name and renamed into place, so a failed run leaves no half-made file.
//
//     write_sample_data SHOP.SQL DIRECTORY
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Field {
    const char* name; // at most 10 characters
    char type;        // C text, N number, D date (YYYYMMDD), L logical (T or F)
    int length;
    int decimals;
};

const Field CustomerFields[] = {
    {"CUSTNO", 'N', 6, 0}, {"NAME", 'C', 30, 0},  {"CITY", 'C', 20, 0},    {"PHONE", 'C', 15, 0},
    {"SINCE", 'D', 8, 0},  {"ACTIVE", 'L', 1, 0}, {"BALANCE", 'N', 10, 2},
};

const std::vector<std::vector<std::string>> Customers = {
    {"1001", "Ada Lovelace", "London", "0171 555 0101", "19940115", "T", "120.50"},
    {"1002", "Charles Babbage", "London", "0171 555 0102", "19940302", "T", "0.00"},
    {"1003", "Grace Hopper", "Arlington", "703 555 0103", "19950620", "T", "87.25"},
    {"1004", "Alan Turing", "Manchester", "0161 555 0104", "19931111", "F", "-15.00"},
    {"1005", "Edsger Dijkstra", "Austin", "512 555 0105", "19950704", "T", "240.00"},
};

void Put16(std::string& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

// A value in its field: text left-aligned, numbers right-aligned, both padded with blanks.
std::string InField(const Field& field, const std::string& value) {
    std::string cell = value.substr(0, static_cast<std::size_t>(field.length));
    const std::string blanks(static_cast<std::size_t>(field.length) - cell.size(), ' ');
    return field.type == 'N' ? blanks + cell : cell + blanks;
}

// The dBASE III layout: the table's 32-byte descriptor (version 3, last update 1995-08-01, the
// record count, header and record lengths), a 32-byte descriptor per field, 0x0D, the records
// (each a blank deletion flag and its fields), then 0x1A.
std::string DbaseTable() {
    unsigned recordLength = 1;
    for (const Field& field : CustomerFields)
        recordLength += static_cast<unsigned>(field.length);
    const unsigned fieldCount = sizeof CustomerFields / sizeof CustomerFields[0];
    std::string bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[1] = 95, bytes[2] = 8, bytes[3] = 1;
    Put16(bytes, 4, static_cast<unsigned>(Customers.size()));
    Put16(bytes, 8, 32 + 32 * fieldCount + 1);
    Put16(bytes, 10, recordLength);
    for (const Field& field : CustomerFields) {
        std::string descriptor(32, '\0');
        descriptor.replace(0, std::char_traits<char>::length(field.name), field.name);
        descriptor[11] = field.type;
        descriptor[16] = static_cast<char>(field.length);
        descriptor[17] = static_cast<char>(field.decimals);
        bytes += descriptor;
    }
    bytes += '\x0D';
    for (const std::vector<std::string>& customer : Customers) {
        bytes += ' ';
        for (unsigned i = 0; i < fieldCount; ++i)
            bytes += InField(CustomerFields[i], customer[i]);
    }
    return bytes + '\x1A';
}

bool Fail(const std::string& what) {
    std::fprintf(stderr, "write_sample_data: %s\n", what.c_str());
    return false;
}

fs::path Temporary(const fs::path& target) {
    fs::path temporary = target;
    temporary += ".new";
    return temporary;
}

bool WriteTable(const fs::path& target) {
    const fs::path temporary = Temporary(target);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << DbaseTable();
    out.close();
    std::error_code error;
    if (out)
        fs::rename(temporary, target, error);
    if (!out || error) {
        fs::remove(temporary, error);
        return Fail("cannot write " + target.string());
    }
    return true;
}

bool WriteDatabase(const fs::path& script, const fs::path& target) {
    std::ifstream in(script, std::ios::binary);
    const std::string sql{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in)
        return Fail("cannot read " + script.string());
    const fs::path temporary = Temporary(target);
    std::error_code error;
    fs::remove(temporary, error);
    sqlite3* db = nullptr;
    char* message = nullptr;
    int result = sqlite3_open(temporary.c_str(), &db);
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string reason = message ? message : db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_free(message);
    sqlite3_close(db);
    if (result == SQLITE_OK)
        fs::rename(temporary, target, error);
    if (result != SQLITE_OK || error) {
        fs::remove(temporary, error);
        return Fail(target.string() + ": " + (result != SQLITE_OK ? reason : error.message()));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: write_sample_data SHOP.SQL DIRECTORY\n", stderr);
        return 2;
    }
    const fs::path directory = argv[2];
    std::error_code error;
    fs::create_directories(directory / "dbase", error);
    if (error) {
        Fail(directory.string() + ": " + error.message());
        return 1;
    }
    const bool written = WriteDatabase(argv[1], directory / "SHOP.SQLITE") &&
                         WriteTable(directory / "dbase" / "CUSTOMER.DBF");
    return written ? 0 : 1;
}
