// Many small records kept one after the other in blocks of 64 KB, each known by a 32-bit
// reference: a record stays where it is once made, and a million of them cost one allocation
// per block instead of one each.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace oriel {

class PackedBytes {
public:
    static constexpr std::uint32_t BlockSize = 1 << 16;

    // limit bounds the references (at most 2^32): Allocate raises std::length_error beyond it.
    explicit PackedBytes(std::uint64_t limit = std::uint64_t{1} << 32) : limit_(limit) {}

    // Room for size bytes (at most BlockSize); the reference of its first byte.
    std::uint32_t Allocate(std::uint32_t size);

    char* At(std::uint32_t reference) {
        return blocks_[reference / BlockSize].get() + reference % BlockSize;
    }
    const char* At(std::uint32_t reference) const {
        return blocks_[reference / BlockSize].get() + reference % BlockSize;
    }

    // Calls sizeOf(reference) for each record in the order they were made; it returns the size
    // the record was made with.
    template <typename SizeOf> void ForEach(SizeOf sizeOf) const {
        for (std::size_t block = 0; block < blocks_.size(); ++block) {
            const std::uint32_t used = block + 1 < blocks_.size() ? filled_[block] : used_;
            const auto first = static_cast<std::uint32_t>(block * BlockSize);
            for (std::uint32_t offset = 0; offset < used;)
                offset += sizeOf(first + offset);
        }
    }

private:
    std::uint64_t limit_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::uint32_t> filled_; // the bytes used of each full block
    std::uint32_t used_ = BlockSize;    // of the last block
};

} // namespace oriel
