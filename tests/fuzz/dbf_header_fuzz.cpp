// Feeds arbitrary bytes to the .dbf header reader: it returns a header or raises EDatabaseError.
#include "platform/database_dbase.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        oriel::ParseDbfHeader({reinterpret_cast<const char*>(data), size}, "FUZZ.DBF");
    } catch (const oriel::EDatabaseError&) {
    }
    return 0;
}
