// The source of a conversion, read through one 4096-byte block that only moves forward, so
// that a file of any size is read with the same fixed memory.
#pragma once

#include "platform/dos_file.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace oriel {

class ResBlockReader {
public:
    static constexpr std::int64_t BlockSize = 4096;

    explicit ResBlockReader(BinaryFile& file) : file_(file) {}

    // Forgets the loaded block: the next request loads the block at 0.
    void Reset();
    // The byte at position p, or -1 past the end of the file. Positions are asked for in
    // non-decreasing order, never more than one block ahead.
    int Byte(std::int64_t p);
    // Up to count bytes from position p on, as far as the block holding p reaches; empty
    // past the end of the file.
    std::span<const unsigned char> Bytes(std::int64_t p, std::int64_t count);

private:
    // Makes the block that holds p the loaded one (at most one block further).
    void Reach(std::int64_t p);

    BinaryFile& file_;
    unsigned char buffer_[BlockSize] = {};
    std::int64_t start_ = -BlockSize;
    std::int64_t loaded_ = 0;
};

} // namespace oriel
