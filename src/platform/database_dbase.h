// dBASE tables: .dbf files read by their header, a 32-byte table descriptor followed by one
// 32-byte descriptor per field and the terminator 0x0D.
#pragma once

#include "platform/database.h"
#include "platform/database_backend.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace oriel {

struct DbfHeader {
    std::uint8_t Version = 0;
    std::uint32_t RecordCount = 0;
    std::uint16_t HeaderLength = 0;
    std::uint16_t RecordLength = 0;
    std::vector<TFieldDef> Fields;
};

// The header at the start of bytes (the file's first bytes, at least its header). Raises
// EDatabaseError naming fileName when the header is short, unknown or inconsistent.
DbfHeader ParseDbfHeader(std::string_view bytes, const std::string& fileName);

// The data kind of a field descriptor's type letter, length and decimal count.
FieldKind DbfFieldKind(char type, int length, int decimals);

class DbaseDatabase : public DatabaseBackend {
public:
    explicit DbaseDatabase(std::string directory) : directory_(std::move(directory)) {}

    std::vector<ShortString> TableNames(const ShortString& pattern, bool withExtensions,
                                        bool withoutSystemTables,
                                        std::vector<std::string>* tooLong) override;
    std::vector<TFieldDef> FieldDefs(const ShortString& table) override;
    std::vector<TFieldDef> OpenTable(const ShortString& table) override;

private:
    std::string TableFile(const ShortString& table) const;

    std::string directory_;
};

} // namespace oriel
