// Preloaded into a program under test (LD_PRELOAD): once the program has mapped the file that
// ORIEL_CUT_AFTER_MAPPING names, the file is cut to nothing, as another process might cut it
// while the program reads it. Every other mapping is left alone.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

typedef void* (*MapFunction)(void*, size_t, int, int, int, off_t);

static int IsTheFileToCut(int descriptor, const char* path) {
    struct stat mapped;
    struct stat named;
    return descriptor >= 0 && fstat(descriptor, &mapped) == 0 && stat(path, &named) == 0 &&
           mapped.st_dev == named.st_dev && mapped.st_ino == named.st_ino;
}

void* mmap(void* address, size_t length, int protection, int flags, int descriptor, off_t offset) {
    static MapFunction next;
    if (!next)
        next = (MapFunction)dlsym(RTLD_NEXT, "mmap");
    void* mapped = next(address, length, protection, flags, descriptor, offset);
    const char* path = getenv("ORIEL_CUT_AFTER_MAPPING");
    if (mapped != MAP_FAILED && path && IsTheFileToCut(descriptor, path) && truncate(path, 0) != 0)
        _exit(99);
    return mapped;
}
