/*
 * Lists the dBASE tables of a directory, decodes their headers into field definitions and checks
 * that a table is complete. TableFile turns a table name into the path of an existing file,
 * ReadHeaderBytes loads the header from it, and ParseDbfHeader checks and decodes those bytes
 * without touching the file. FieldDefs stops there; OpenTable goes on to compare the file's size
 * with its record count and to read the first record. Bad names and damaged tables raise
 * EDatabaseError, and EInOutError from reading is turned into it too.
 */
#include "platform/database_dbase.h"

#include "platform/database_names.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace oriel {

namespace {

constexpr std::size_t DescriptorSize = 32; // the table's and each field's
constexpr char Terminator = 0x0D;
// The name field is filled up with zero bytes; the type letter follows it at byte 11.
constexpr int NameLength = 11;

// dBASE III to V, FoxBASE, FoxPro and Visual FoxPro tables; all share the 32-byte layout.
constexpr std::uint8_t KnownVersions[] = {0x02, 0x03, 0x05, 0x30, 0x31, 0x32, 0x43,
                                          0x63, 0x83, 0x8B, 0x8E, 0xCB, 0xF5, 0xFB};

// The cast keeps bytes from 0x80 up from turning negative. There is no bounds check here, so
// callers test the size first.
std::uint32_t Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}
// Puts the low byte first whatever the machine's own order: 0x61 0x01 gives 0x0161, which is 353.
std::uint16_t Word16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(Byte(bytes, at) | Byte(bytes, at + 1) << 8);
}
std::uint32_t Word32(std::string_view bytes, std::size_t at) {
    // The high half is widened before the shift; as a plain int, a value from 0x8000 up would not
    // fit after moving 16 bits.
    return Word16(bytes, at) | static_cast<std::uint32_t>(Word16(bytes, at + 2)) << 16;
}

std::string Hex(std::uint32_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value));
    return text;
}

EDatabaseError Damaged(const std::string& fileName, const std::string& what) {
    return EDatabaseError("Table " + fileName + ": " + what);
}

// The table descriptor and as much of the header as the file holds.
std::string ReadHeaderBytes(BinaryFile& file) {
    std::string bytes(DescriptorSize, '\0');
    // Shrinks to what was really read, so the size alone tells the parser that a file is too
    // short.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    if (bytes.size() < DescriptorSize)
        return bytes;
    // A 16-bit length, so even a damaged header asks for at most 65535 bytes.
    const std::size_t headerLength = Word16(bytes, 8);
    if (headerLength > DescriptorSize) {
        bytes.resize(headerLength);
        bytes.resize(DescriptorSize +
                     file.Read(bytes.data() + DescriptorSize, headerLength - DescriptorSize));
    }
    return bytes;
}

// A table is named by its file name; one without an extension is a .DBF file.
bool IsPlainFileName(const ShortString& table) {
    const std::string_view name = table.View();
    // A separator, a drive colon or a dot name could lead out of the database's directory. The
    // explicit length 4 brings the zero byte into the set, where a plain literal would end before
    // it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

} // namespace

FieldKind DbfFieldKind(char type, int length, int decimals) {
    switch (type) {
    case 'C':
        return {TFieldType::ftString, length};
    case 'N':
        // Nine digits, at most 999999999, fit 32 bits but ten may not; four digits, at most 9999,
        // fit 16 bits. Without decimals, length 4 gives ftSmallint, 5 gives ftInteger and 10 gives
        // ftFloat.
        if (decimals > 0 || length > 9)
            return {TFieldType::ftFloat, 0};
        return {length <= 4 ? TFieldType::ftSmallint : TFieldType::ftInteger, 0};
    case 'F':
        return {TFieldType::ftFloat, 0};
    case 'L':
        return {TFieldType::ftBoolean, 0};
    case 'D':
        return {TFieldType::ftDate, 0};
    case 'M':
        return {TFieldType::ftMemo, 0};
    case 'B':
        return {TFieldType::ftBlob, 0};
    case 'G':
        return {TFieldType::ftGraphic, 0};
    // An unknown letter does not reject the table: the field is kept as raw bytes of its stored
    // length.
    default:
        return {TFieldType::ftBytes, length};
    }
}

// The bytes must start at the beginning of the file; fileName serves the error messages only.
DbfHeader ParseDbfHeader(std::string_view bytes, const std::string& fileName) {
    if (bytes.size() < DescriptorSize)
        throw Damaged(fileName, "the header is truncated (" + std::to_string(bytes.size()) +
                                    " of " + std::to_string(DescriptorSize) + " bytes)");
    DbfHeader header;
    header.Version = static_cast<std::uint8_t>(Byte(bytes, 0));
    if (std::find(std::begin(KnownVersions), std::end(KnownVersions), header.Version) ==
        std::end(KnownVersions))
        throw Damaged(fileName, "not a dBASE table (version byte " + Hex(header.Version) + ")");
    header.RecordCount = Word32(bytes, 4);
    header.HeaderLength = Word16(bytes, 8);
    header.RecordLength = Word16(bytes, 10);
    // From here on, any offset below HeaderLength lies inside bytes, which the loop relies on.
    if (bytes.size() < header.HeaderLength)
        throw Damaged(fileName, "the header is truncated (" + std::to_string(bytes.size()) +
                                    " of " + std::to_string(header.HeaderLength) + " bytes)");

    // Field descriptors follow the table descriptor up to the terminator.
    std::size_t at = DescriptorSize;
    std::size_t recordLength = 1; // the deletion flag
    // Two fields put the terminator at byte 32 + 64 = 96, in a header of at least 97 bytes. What
    // follows the terminator is not looked at.
    while (!(at < header.HeaderLength && bytes[at] == Terminator)) {
        // Stops before a descriptor that would run past the header. A header length below 32 ends
        // here as well.
        if (at + DescriptorSize > header.HeaderLength)
            throw Damaged(fileName,
                          "the field descriptors have no terminator 0x0D within the header's " +
                              std::to_string(header.HeaderLength) + " bytes");
        const std::string_view descriptor = bytes.substr(at, DescriptorSize);
        // The name ends at its first zero byte; when there is none, find gives npos and all 11
        // bytes are kept.
        const std::string_view name =
            descriptor.substr(0, descriptor.substr(0, NameLength).find('\0'));
        const int fieldNo = static_cast<int>(header.Fields.size()) + 1;
        const int length = static_cast<int>(Byte(descriptor, 16));
        if (name.empty())
            throw Damaged(fileName, "field " + std::to_string(fieldNo) + " has no name");
        if (length == 0)
            throw Damaged(fileName, "field " + std::string(name) + " has length 0");
        const FieldKind kind =
            DbfFieldKind(descriptor[11], length, static_cast<int>(Byte(descriptor, 17)));
        header.Fields.push_back({fieldNo, ShortString(name), kind.DataType, kind.Size});
        // Adds the stored length and not kind.Size, which is 0 for numbers, dates and other kinds
        // without a size.
        recordLength += length;
        at += DescriptorSize;
    }
    if (header.Fields.empty())
        throw Damaged(fileName, "the table has no fields");
    // A C field of 10 and an N field of 5 need 1 + 10 + 5 = 16 bytes. With any other record
    // length, the fields' places in a record could not be relied on.
    if (recordLength != header.RecordLength)
        throw Damaged(fileName, "the record length " + std::to_string(header.RecordLength) +
                                    " does not match the fields' " + std::to_string(recordLength) +
                                    " bytes");
    return header;
}

// The flag for system tables is ignored here. The pattern is matched against the full file name,
// even when the names are returned without extensions.
std::vector<ShortString> DbaseDatabase::TableNames(const ShortString& pattern, bool withExtensions,
                                                   bool, std::vector<std::string>* tooLong) {
    std::vector<ShortString> names;
    std::error_code ec;
    // With an error code the iteration does not throw for a directory error; it ends the loop, and
    // the test after the loop reports it.
    for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        // Kept apart from ec, so that an entry whose type cannot be read is skipped without ending
        // the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !MatchesTableMask(fileName, pattern.View()))
            continue;
        const std::size_t dot = fileName.find_last_of('.');
        // The pattern alone is not enough, as "*.*" lets other files through. The test for npos
        // must come first, because substr throws on it.
        if (dot == std::string::npos || !SameText(ShortString(fileName.substr(dot)), ".DBF"))
            continue;
        const std::string name = withExtensions ? fileName : fileName.substr(0, dot);
        // Measured after the extension is dropped, so a file name of 258 bytes ending in ".dbf"
        // still fits as 254.
        if (name.size() > static_cast<std::size_t>(ShortString::MaxLength)) {
            if (tooLong)
                tooLong->push_back(name);
            continue;
        }
        names.emplace_back(name);
    }
    if (ec)
        throw EDatabaseError("Cannot list the tables of " + directory_ + ": " + ec.message());
    // A directory is read in no particular order.
    SortIgnoringCase(names);
    return names;
}

std::string DbaseDatabase::TableFile(const ShortString& table) const {
    if (!IsPlainFileName(table))
        throw EDatabaseError("Invalid table name \"" + table.Str() + "\" in " + directory_);
    // "ORDERS" becomes "ORDERS.DBF", while a name with an extension is taken as it is.
    const ShortString fileName =
        ExtractFileExt(table).Empty() ? table + std::string_view(".DBF") : table;
    const std::string native = NativePath(directory_ + "/" + fileName.Str());
    std::error_code ec;
    // Also false when the file cannot be examined, so that case is reported as not found too.
    if (!fs::is_regular_file(native, ec))
        throw EDatabaseError("Table " + fileName.Str() + " not found in " + directory_);
    return native;
}

std::vector<TFieldDef> DbaseDatabase::FieldDefs(const ShortString& table) {
    const std::string fileName = TableFile(table);
    try {
        BinaryFile file(fileName, BinaryFile::Mode::Read);
        return ParseDbfHeader(ReadHeaderBytes(file), fileName).Fields;
    } catch (const EInOutError& error) {
        throw EDatabaseError(error.Message()); // it names the file
    }
}

std::vector<TFieldDef> DbaseDatabase::OpenTable(const ShortString& table) {
    const std::string fileName = TableFile(table);
    try {
        BinaryFile file(fileName, BinaryFile::Mode::Read);
        const DbfHeader header = ParseDbfHeader(ReadHeaderBytes(file), fileName);

        // Every record must be there, and the first one must carry a deletion flag.
        std::error_code ec;
        const std::uintmax_t fileSize = fs::file_size(fileName, ec);
        // Widened before multiplying: 70000 records of 65535 bytes make 4587450000, more than 32
        // bits hold. A header of 97 bytes and 10 records of 16 need 257.
        const std::uintmax_t needed =
            header.HeaderLength + std::uintmax_t(header.RecordCount) * header.RecordLength;
        // ec must be tested as well, because file_size returns the largest value on failure and
        // would pass the comparison.
        if (ec || fileSize < needed)
            throw Damaged(fileName, "the file is shorter than its " +
                                        std::to_string(header.RecordCount) + " records");
        if (header.RecordCount > 0) {
            // The parser lets no record length below 2 through, the flag and a field of at least
            // one byte, so record[0] exists.
            std::string record(header.RecordLength, '\0');
            file.Seek(header.HeaderLength);
            if (file.Read(record.data(), record.size()) != record.size())
                throw Damaged(fileName, "the first record cannot be read");
            // A space marks a live record and an asterisk a deleted one; both are accepted.
            if (record[0] != ' ' && record[0] != '*')
                throw Damaged(fileName, "the first record is damaged (deletion flag " +
                                            Hex(Byte(record, 0)) + ")");
        }
        return header.Fields;
    } catch (const EInOutError& error) {
        throw EDatabaseError(error.Message()); // it names the file
    }
}

} // namespace oriel
