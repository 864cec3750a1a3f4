/*
 * Reads what the machine and the process have left from procfs, the allocator and getrlimit.
 * FreeShare turns a used count and a capacity into a percentage, and the descriptor share is built
 * on it.
 */
#include "platform/process_resources.h"

#include <dirent.h>
#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

namespace oriel {

std::int64_t AvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    // The label's 13 characters are skipped; stoll passes over the blanks and stops at the unit,
    // kB, hence the 1024.
    while (std::getline(meminfo, line))
        if (line.starts_with("MemAvailable:"))
            return std::stoll(line.substr(13)) * 1024;
    return 0;
}

std::int64_t AllocatorFreeBytes() {
    return static_cast<std::int64_t>(mallinfo2().fordblks);
}

int FreeShare(std::int64_t used, std::int64_t capacity) {
    if (capacity <= 0 || used >= capacity)
        return 0;
    if (used <= 0)
        return 100;
    // Multiplying before dividing keeps the precision: 50 used of 1024 gives 97400 / 1024 = 95.
    return static_cast<int>((capacity - used) * 100 / capacity);
}

int OpenFileDescriptors() {
    DIR* directory = opendir("/proc/self/fd");
    if (!directory)
        return 0;
    int count = 0;
    while (const dirent* entry = readdir(directory))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(directory);
    return count - 1; // the listing's own descriptor
}

int FreeFileDescriptorShare() {
    rlimit limit{};
    // Without a finite limit there is no capacity to take a share of.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 100;
    return FreeShare(OpenFileDescriptors(), static_cast<std::int64_t>(limit.rlim_cur));
}

} // namespace oriel
