// The global heap walk of this process: its mappings as /proc/self/maps lists them.
#include "platform/heap_walk.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace oriel {

namespace {

struct Mapping {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool executable = false;
    bool fixed = false;
};

// A mapping backed by a file, and the kernel's own ones, stay where they are; anonymous memory
// (the allocator's heap and arenas) is the process's movable memory.
bool IsFixed(const std::string& name) {
    if (name.empty() || name == "[heap]" || name.starts_with("[anon"))
        return false;
    return true;
}

std::vector<Mapping> ReadMappings(std::string_view text) {
    std::vector<Mapping> mappings;
    std::istringstream maps{std::string(text)};
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, name;
        fields >> range >> permissions >> offset >> device >> inode;
        std::getline(fields >> std::ws, name);
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos || permissions.size() < 3)
            continue;
        Mapping mapping;
        mapping.start = std::stoull(range.substr(0, dash), nullptr, 16);
        mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
        mapping.executable = permissions[2] == 'x';
        mapping.fixed = IsFixed(name);
        mappings.push_back(mapping);
    }
    return mappings;
}

// The memory the process keeps locked in kilobytes (VmLck of /proc/self/status).
long LockedKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmLck:"))
            return std::stol(line.substr(6));
    return 0;
}

// The start addresses of the locked mappings: those whose VmFlags in /proc/self/smaps hold
// "lo". Read only when the process holds locked memory at all.
std::set<std::uint64_t> LockedMappings() {
    std::set<std::uint64_t> locked;
    if (LockedKilobytes() == 0)
        return locked;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    std::uint64_t start = 0;
    while (std::getline(smaps, line)) {
        if (line.starts_with("VmFlags:")) {
            std::istringstream flags(line.substr(8));
            for (std::string flag; flags >> flag;)
                if (flag == "lo")
                    locked.insert(start);
        } else if (const std::size_t dash = line.find('-');
                   dash != std::string::npos && line.find(':') > dash &&
                   std::isxdigit(static_cast<unsigned char>(line[0]))) {
            start = std::stoull(line.substr(0, dash), nullptr, 16);
        }
    }
    return locked;
}

std::uint32_t Clamped(std::uint64_t value, std::uint64_t limit) {
    return static_cast<std::uint32_t>(std::min(value, limit));
}

// Never 0 (no handle) nor 0xFFFF (the end marker); the lowest bit set for a fixed block.
std::uint16_t HandleFor(std::size_t index, bool fixed) {
    return static_cast<std::uint16_t>((index % 0x7FFE + 1) << 1 | (fixed ? 1 : 0));
}

std::vector<TGlobalEntry> EntriesOf(std::string_view maps, const std::set<std::uint64_t>& locked) {
    const std::vector<Mapping> mappings = ReadMappings(maps);
    const std::uint64_t lowest = mappings.empty() ? 0 : mappings.front().start;
    std::vector<TGlobalEntry> entries;
    for (const Mapping& mapping : mappings) {
        TGlobalEntry entry;
        // Below the top bit, so that the walk's clearing it keeps the order.
        entry.address = Clamped(mapping.start - lowest, 0x7FFFFFFF);
        entry.blockSize = Clamped(mapping.end - mapping.start, 0xFFFFFFFF);
        entry.handle = HandleFor(entries.size(), mapping.fixed);
        entry.type = mapping.executable ? GT_CODE : GT_DATA;
        entry.pageLockCount = locked.count(mapping.start) ? 1 : 0;
        entries.push_back(entry);
    }
    return entries;
}

} // namespace

std::unique_ptr<GlobalHeapWalk> MappingsWalkOf(std::string_view maps,
                                               const std::set<std::uint64_t>& lockedStarts) {
    return std::make_unique<ListedHeapWalk>(EntriesOf(maps, lockedStarts));
}

std::unique_ptr<GlobalHeapWalk> ProcessMappingsWalk() {
    std::ifstream file("/proc/self/maps");
    std::ostringstream maps;
    maps << file.rdbuf();
    return MappingsWalkOf(maps.str(), LockedMappings());
}

} // namespace oriel
