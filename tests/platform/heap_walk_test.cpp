/*
 * Checks the figure computed from a walk over heap entries, and the walk that presents a process's
 * memory mappings as such entries. BaseFigure adds up the room between immovable blocks below 1
 * MB, whatever the source of the entries. The tests feed it handmade lists, then mappings parsed
 * from a fixed text, and finally walk the mappings of the running process. Movability is carried
 * by the handle's lowest bit and the two lock counts, so both sources have to fill these in alike.
 */
#include "platform/heap_walk.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

namespace oriel {
namespace {

// Handles: odd ones are fixed blocks, even ones movable.
TGlobalEntry Fixed(std::uint32_t address, std::uint32_t size) {
    return {.address = address, .blockSize = size, .handle = 0x0101, .type = GT_DATA};
}
TGlobalEntry Movable(std::uint32_t address, std::uint32_t size) {
    return {.address = address, .blockSize = size, .handle = 0x0102, .type = GT_DATA};
}
TGlobalEntry Free(std::uint32_t address, std::uint32_t size) {
    // Carries the odd handle of a fixed block on purpose, so that its type alone can make the
    // figure skip it.
    return {.address = address, .blockSize = size, .handle = 0x0101, .type = GT_FREE};
}

struct BaseCase {
    const char* what;
    std::vector<TGlobalEntry> heap;
    std::int64_t base;
};

TEST(BaseFigureTest, CountsTheRoomBetweenImmovableBlocksBelowTheFirstMegabyte) {
    // Covers 0x3000 to 0x3100. Counted as immovable it splits the room between 0x1000 and 0x8000
    // into 0x2000 and 0x4F00; skipped, it would leave a single 0x7000.
    TGlobalEntry locked = Movable(0x3000, 0x100);
    locked.lockCount = 1;
    TGlobalEntry pageLocked = Movable(0x3000, 0x100);
    pageLocked.pageLockCount = 2;
    TGlobalEntry noHandle = Fixed(0x3000, 0x100);
    noHandle.handle = 0;
    // Room runs from the end of one immovable block to the start of the next. In the second case
    // the first fixed block ends at 0x2000 and the next starts at 0x5000, giving 0x3000. An entry
    // beyond 1 MB closes the sum at the end of the entry before it, movable or not: the block at
    // 0x2000 of size 0x3000 ends at 0x5000, and less 0x1000 that gives 0x4000.
    const BaseCase cases[] = {
        {"an empty walk", {}, 0},
        {"nothing before the first immovable block counts",
         {Movable(0, 0x1000), Fixed(0x1000, 0x1000), Fixed(0x5000, 0x100)},
         0x5000 - 0x2000},
        {"free blocks are skipped",
         {Fixed(0, 0x1000), Free(0x1000, 0x2000), Fixed(0x3000, 0x100)},
         0x2000},
        {"movable blocks are skipped",
         {Fixed(0, 0x1000), Movable(0x1000, 0x2000), Fixed(0x3000, 0x100)},
         0x2000},
        {"a lock count makes a block immovable",
         {Fixed(0, 0x1000), locked, Fixed(0x8000, 1)},
         0x2000 + (0x8000 - 0x3100)},
        {"a page-lock count makes a block immovable",
         {Fixed(0, 0x1000), pageLocked, Fixed(0x8000, 1)},
         0x2000 + (0x8000 - 0x3100)},
        {"a block without a handle is skipped",
         {Fixed(0, 0x1000), noHandle, Fixed(0x8000, 1)},
         0x8000 - 0x1000},
        {"the top address bit is cleared",
         {Fixed(0x80000000, 0x1000), Fixed(0x80004000, 0x100)},
         0x3000},
        {"an entry at exactly 1 MB still counts",
         {Fixed(0, 0x1000), Fixed(1048576, 0x100)},
         1048576 - 0x1000},
        {"the first entry above 1 MB ends the walk where the one before it ended",
         {Fixed(0, 0x1000), Movable(0x2000, 0x3000), Fixed(1048577, 0x100), Fixed(0x200000, 1)},
         0x5000 - 0x1000},
        {"an end marker behind the last immovable block adds nothing",
         {Fixed(0, 0x1000), Fixed(0x800000, 0x100)},
         0},
        {"without any immovable block below 1 MB nothing counts",
         {Movable(0, 0x1000), Free(0x1000, 0x1000), Movable(0x2000, 0x1000)},
         0},
    };
    for (const BaseCase& test : cases) {
        ListedHeapWalk heap(test.heap);
        EXPECT_EQ(BaseFigure(heap), test.base) << test.what;
    }
}

std::vector<TGlobalEntry> Entries(GlobalHeapWalk& walk) {
    std::vector<TGlobalEntry> entries;
    TGlobalEntry entry;
    // GlobalFirst starts the walk and GlobalNext continues it until one returns false. The same
    // entry is refilled each time, so it is copied into the list before the next call.
    for (bool found = walk.GlobalFirst(entry); found; found = walk.GlobalNext(entry))
        entries.push_back(entry);
    return entries;
}

// A program's mappings as the kernel lists them.
constexpr const char* Maps =
    "555555554000-555555556000 r--p 00000000 08:01 1234    /usr/bin/ide\n"
    "555555556000-555555560000 r-xp 00002000 08:01 1234    /usr/bin/ide\n"
    "555555560000-555555561000 rw-p 00000000 00:00 0 \n"
    "555555570000-555555591000 rw-p 00000000 00:00 0       [heap]\n"
    "555555600000-555555700000 rw-p 00000000 00:00 0       [anon:arena]\n"
    "7ffff7d00000-7ffff7d28000 r-xp 00028000 08:01 99      /usr/lib/libc.so.6\n"
    "7ffffffde000-7ffffffff000 rw-p 00000000 00:00 0       [stack]\n";

TEST(ProcessMappingsWalkTest, EachMappingIsAnEntryOfItsKind) {
    // The second argument holds the start addresses of the mappings to treat as locked, here the
    // heap and the stack.
    const std::vector<TGlobalEntry> entries =
        Entries(*MappingsWalkOf(Maps, {0x555555570000, 0x7ffffffde000}));
    ASSERT_EQ(entries.size(), 7u);
    struct Expected {
        std::uint32_t address, size;
        bool fixed;
        std::uint16_t type, pageLocks;
    };
    // Addresses are offsets from the first mapping: 0x555555556000 less 0x555555554000 is 0x2000.
    // Mappings of files and the stack are fixed and the other anonymous ones movable, while
    // execute permission makes a mapping GT_CODE.
    const Expected expected[] = {
        {0x0000, 0x2000, true, GT_DATA, 0},      // the program's file, read only
        {0x2000, 0xA000, true, GT_CODE, 0},      // its code
        {0xC000, 0x1000, false, GT_DATA, 0},     // anonymous
        {0x1C000, 0x21000, false, GT_DATA, 1},   // the heap, locked
        {0xAC000, 0x100000, false, GT_DATA, 0},  // a named anonymous mapping
        {0x7FFFFFFF, 0x28000, true, GT_CODE, 0}, // far above: clamped below the top bit
        {0x7FFFFFFF, 0x21000, true, GT_DATA, 1}, // the stack, locked
    };
    for (std::size_t at = 0; at < entries.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(entries[at].address, expected[at].address);
        EXPECT_EQ(entries[at].blockSize, expected[at].size);
        EXPECT_EQ((entries[at].handle & 1) == 1, expected[at].fixed);
        // A zero handle would make BaseFigure skip the entry.
        EXPECT_NE(entries[at].handle, 0);
        EXPECT_NE(entries[at].handle, 0xFFFF);
        EXPECT_EQ(entries[at].type, expected[at].type);
        EXPECT_EQ(entries[at].lockCount, 0);
        EXPECT_EQ(entries[at].pageLockCount, expected[at].pageLocks);
    }
    // From the end of the program's code on, the heap (locked) and the end marker bound the
    // counted room: 0xC000..0x1C000, then 0x3D000..0x1AC000 where the arena ended.
    EXPECT_EQ(BaseFigure(*MappingsWalkOf(Maps, {0x555555570000})),
              (0x1C000 - 0xC000) + (0x1AC000 - 0x3D000));
    // No mappings means that the very first call already finds nothing.
    EXPECT_TRUE(Entries(*MappingsWalkOf("", {})).empty());
}

TEST(ProcessMappingsWalkTest, ThisProcessLocksAMappingItHoldsLocked) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer makes mlock do nothing";
#endif
    const long page = sysconf(_SC_PAGESIZE);
    void* memory = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    // Sums the locks over the whole process, since other mappings may be locked too; the test
    // compares against a count taken beforehand instead of expecting exactly one.
    auto pageLocked = [] {
        int count = 0;
        for (const TGlobalEntry& entry : Entries(*ProcessMappingsWalk()))
            count += entry.pageLockCount;
        return count;
    };
    const std::vector<TGlobalEntry> entries = Entries(*ProcessMappingsWalk());
    ASSERT_FALSE(entries.empty());
    // Offsets are taken from the first mapping, so the first entry sits at zero wherever the
    // program was loaded.
    EXPECT_EQ(entries.front().address, 0u);
    const int before = pageLocked();
    if (mlock(memory, page) != 0) {
        // GTEST_SKIP leaves the test at once, so the page has to be released before it.
        munmap(memory, page);
        GTEST_SKIP() << "this process may not lock memory";
    }
    EXPECT_EQ(pageLocked(), before + 1);
    // The count has to fall back as well, which shows that each walk reads the current state of
    // the process.
    munlock(memory, page);
    EXPECT_EQ(pageLocked(), before);
    munmap(memory, page);
}

} // namespace
} // namespace oriel
