// The global heap as a walk over its entries, in address order (GlobalFirst, GlobalNext),
// and the base figure computed from it: the bytes below the first megabyte that immovable
// blocks leave free, counted from the end of the first immovable block on.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace oriel {

// Block types of a heap entry.
enum : std::uint16_t { GT_CODE = 3, GT_DATA = 2, GT_FREE = 7, GT_SENTINEL = 9 };

struct TGlobalEntry {
    std::uint32_t address = 0;   // linear address
    std::uint32_t blockSize = 0; // bytes
    std::uint16_t handle = 0;    // lowest bit set: a fixed block
    std::uint16_t type = 0;
    std::uint16_t lockCount = 0;
    std::uint16_t pageLockCount = 0;
};

class GlobalHeapWalk {
public:
    virtual ~GlobalHeapWalk() = default;
    // The first entry; false when the heap has none.
    virtual bool GlobalFirst(TGlobalEntry& entry) = 0;
    // The entry after the last one returned; false after the last.
    virtual bool GlobalNext(TGlobalEntry& entry) = 0;
};

// A walk over entries listed beforehand, in the order listed.
class ListedHeapWalk : public GlobalHeapWalk {
public:
    explicit ListedHeapWalk(std::vector<TGlobalEntry> entries) : entries_(std::move(entries)) {}
    bool GlobalFirst(TGlobalEntry& entry) override;
    bool GlobalNext(TGlobalEntry& entry) override;

private:
    std::vector<TGlobalEntry> entries_;
    std::size_t next_ = 0;
};

// In bytes; 0 when the walk finds no entry.
std::int64_t BaseFigure(GlobalHeapWalk& heap);

// The walk of this process's mappings (/proc/self/maps), one entry each in address order:
// the address counts from the lowest mapping, the size is the mapping's; a file-backed mapping
// or one of the kernel's (stack, vdso) is a fixed block, anonymous memory a movable one; an
// executable mapping is code, any other data; a locked mapping (mlock) has a page lock.
std::unique_ptr<GlobalHeapWalk> ProcessMappingsWalk();
// The same walk over a listing in the form of /proc/self/maps, with the start addresses of the
// locked mappings.
std::unique_ptr<GlobalHeapWalk> MappingsWalkOf(std::string_view maps,
                                               const std::set<std::uint64_t>& lockedStarts);

} // namespace oriel
