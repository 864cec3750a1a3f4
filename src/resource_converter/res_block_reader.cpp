/*
 * Serves bytes by absolute position out of one buffered block. Reach swaps in the next block when
 * a position lies past the current one, and both readers then index from start_.
 */
#include "resource_converter/res_block_reader.h"

#include <algorithm>
#include <stdexcept>

namespace oriel {

void ResBlockReader::Reset() {
    // One block before zero, so that a request for position 0 already lies past the block and
    // makes Reach load it.
    start_ = -BlockSize;
    loaded_ = 0;
}

void ResBlockReader::Reach(std::int64_t p) {
    if (p < start_)
        throw std::logic_error("resource reader asked to move backwards");
    if (p >= start_ + BlockSize) {
        loaded_ = static_cast<std::int64_t>(file_.Read(buffer_, BlockSize));
        start_ += BlockSize;
    }
}

int ResBlockReader::Byte(std::int64_t p) {
    Reach(p);
    const std::int64_t index = p - start_;
    return index < loaded_ ? buffer_[index] : -1;
}

std::span<const unsigned char> ResBlockReader::Bytes(std::int64_t p, std::int64_t count) {
    Reach(p);
    const std::int64_t index = p - start_;
    if (index >= loaded_)
        return {};
    const std::int64_t available = std::min(count, loaded_ - index);
    return {buffer_ + index, static_cast<std::size_t>(available)};
}

} // namespace oriel
