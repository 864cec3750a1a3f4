// SHA-256 (FIPS 180-4) of bytes given in pieces, for the checksums of the distribution disk.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace oriel {

class Sha256 {
public:
    Sha256();
    void Add(std::string_view bytes);
    // The digest of everything added; the object is used up.
    std::array<std::uint8_t, 32> Finish();

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t totalSize_ = 0;
};

// The digest in lower-case hexadecimal, as sha256sum writes it.
std::string Sha256Hex(std::string_view bytes);
// The same for a whole file, read in blocks; raises EInOutError when it cannot be read.
std::string Sha256HexOfFile(std::string_view path);

} // namespace oriel
