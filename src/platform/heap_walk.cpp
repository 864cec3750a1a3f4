/*
 * Walks a heap's entries once and adds up the gaps between successive immovable blocks in the
 * first megabyte. ListedHeapWalk hands out its vector through a cursor that GlobalFirst resets, so
 * a walk starts there; BaseFigure relies on the abstract interface alone and tracks the block ends
 * itself.
 */
#include "platform/heap_walk.h"

namespace oriel {

namespace {

constexpr std::uint32_t FirstMegabyte = 1048576;
constexpr std::uint16_t EndMarkerHandle = 0xFFFF;

bool IsImmovable(const TGlobalEntry& entry) {
    return (entry.handle & 1) != 0 || entry.lockCount != 0 || entry.pageLockCount != 0;
}

} // namespace

bool ListedHeapWalk::GlobalFirst(TGlobalEntry& entry) {
    next_ = 0;
    return GlobalNext(entry);
}

bool ListedHeapWalk::GlobalNext(TGlobalEntry& entry) {
    if (next_ >= entries_.size())
        return false;
    entry = entries_[next_++];
    return true;
}

std::int64_t BaseFigure(GlobalHeapWalk& heap) {
    std::int64_t sum = 0;
    // No masked address exceeds this, so the first immovable block adds no gap.
    std::int64_t lastEnd = 2147483647;
    std::int64_t previousEnd = 0;
    TGlobalEntry entry;
    for (bool found = heap.GlobalFirst(entry); found; found = heap.GlobalNext(entry)) {
        std::int64_t address = entry.address & 0x7FFFFFFF;
        if (address > FirstMegabyte) {
            // The first entry above the megabyte marks the end, where the one before it ended.
            address = previousEnd;
            entry.handle = EndMarkerHandle;
            entry.type = GT_SENTINEL;
        }
        if (entry.type != GT_FREE && entry.handle != 0 && IsImmovable(entry)) {
            // With fixed blocks at 0 to 100 and 300 to 400 this adds 200, even if movable blocks
            // fill the space between.
            if (lastEnd < address)
                sum += address - lastEnd;
            if (entry.handle == EndMarkerHandle)
                break;
            lastEnd = address + entry.blockSize;
        }
        previousEnd = address + entry.blockSize;
    }
    return sum;
}

} // namespace oriel
