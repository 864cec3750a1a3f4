// What this process and this machine have left: memory, file descriptors, and the share of
// a resource that is still free.
#pragma once

#include <cstdint>

namespace oriel {

// MemAvailable of /proc/meminfo in bytes; 0 when it cannot be read.
std::int64_t AvailableMemory();
// The bytes free inside this process's allocator (mallinfo2's fordblks).
std::int64_t AllocatorFreeBytes();

// The free part of a capacity in whole percent, rounded down: 100 when nothing is used, 0
// when all is (or more).
int FreeShare(std::int64_t used, std::int64_t capacity);

// The file descriptors this process has open (the entries of /proc/self/fd).
int OpenFileDescriptors();
// The free share of the file descriptors the process may open (the soft RLIMIT_NOFILE).
int FreeFileDescriptorShare();

} // namespace oriel
