// A profile file read and written as the Windows profile functions do: sections and keys
// match without regard to case, other lines are kept, a missing file or section reads as
// the defaults, and every write replaces the file atomically.
#pragma once

#include "platform/short_string.h"

#include <cstdint>
#include <string>

namespace oriel {

class TIniFile {
public:
    // A name without a directory lies in the Windows directory.
    explicit TIniFile(const ShortString& fileName);

    const std::string& FileName() const { return path_; }

    ShortString ReadString(const ShortString& section, const ShortString& key,
                           const ShortString& defaultValue) const;
    // Decimal, or hexadecimal after "0x" (any case); the default when missing or not a number.
    std::int32_t ReadInteger(const ShortString& section, const ShortString& key,
                             std::int32_t defaultValue) const;
    // Raise EInOutError when the file cannot be replaced; the old file then stays whole.
    void WriteString(const ShortString& section, const ShortString& key, const ShortString& value);
    void WriteInteger(const ShortString& section, const ShortString& key, std::int32_t value);

private:
    std::string path_;
};

} // namespace oriel
