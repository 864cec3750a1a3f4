/*
 * Hands out 32-bit references by advancing an offset through the newest block, and opens another
 * block when a record does not fit.
 */
#include "header_converter/packed_bytes.h"

#include <stdexcept>

namespace oriel {

std::uint32_t PackedBytes::Allocate(std::uint32_t size) {
    if (BlockSize - used_ < size) {
        if ((blocks_.size() + 1) * std::uint64_t{BlockSize} > limit_)
            throw std::length_error("more small records than 32-bit references can reach");
        // ForEach needs this count to stop before the old block's unused tail.
        if (!blocks_.empty())
            filled_.push_back(used_);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(BlockSize));
        used_ = 0;
    }
    const auto reference =
        static_cast<std::uint32_t>((blocks_.size() - 1) * std::uint64_t{BlockSize} + used_);
    used_ += size;
    return reference;
}

} // namespace oriel
