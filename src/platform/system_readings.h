// The readings the resource monitor shows, behind one interface so that tests give fixed
// values: free memory, the three free resource percentages and the global heap.
#pragma once

#include "platform/heap_walk.h"

#include <cstdint>
#include <memory>

namespace oriel {

// GetFreeSystemResources's kinds.
enum TFreeResources : int {
    GFSR_SYSTEMRESOURCES = 0,
    GFSR_GDIRESOURCES = 1,
    GFSR_USERRESOURCES = 2
};

// Capacities of the handle tables the percentages count against.
inline constexpr std::int64_t WindowHandleCapacity = 0xFFFF; // 16-bit window handles
inline constexpr std::int64_t BitmapHandleCapacity = 4096;   // bitmap handles

class SystemReadings {
public:
    virtual ~SystemReadings() = default;
    // GetFreeSpace(0x1000) plus the bytes free inside the process's allocator, in bytes.
    virtual std::int64_t FreeMemory() = 0;
    // GetFreeSystemResources: the free share of one kind, in percent.
    virtual int FreeResources(TFreeResources kind) = 0;
    // A fresh walk over the global heap.
    virtual std::unique_ptr<GlobalHeapWalk> GlobalHeap() = 0;
};

// This machine's readings:
// - free memory: MemAvailable of /proc/meminfo plus the allocator's free bytes;
// - system: the free share of the file descriptors (soft RLIMIT_NOFILE);
// - user: the free share of the 16-bit window handles, one for every live control and window
//   of the component layer, as each was a window;
// - GDI: the free share of the bitmap handles the platform hands out;
// - the global heap: the walk over the process's mappings.
class MachineReadings : public SystemReadings {
public:
    std::int64_t FreeMemory() override;
    int FreeResources(TFreeResources kind) override;
    std::unique_ptr<GlobalHeapWalk> GlobalHeap() override;
};

// The installed readings, else this machine's.
SystemReadings& Readings();
// Installs readings (null: back to the machine's); returns the previous ones.
SystemReadings* SetSystemReadings(SystemReadings* readings);

} // namespace oriel
