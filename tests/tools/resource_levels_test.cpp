/*
 * Checks the monitor's calculations without opening a window: the text of the two reading lines,
 * the report of differences from a snapshot, the next heartbeat mark and the choice between
 * dragging and clicking. Each test passes plain values and compares the result, so nothing here
 * depends on the machine's real readings.
 */
#include "tools/resource_levels.h"

#include <gtest/gtest.h>

namespace oriel {
namespace {

TEST(ResourceLevelsTest, TheLinesOfTheWindow) {
    // Memory is cut to whole kilobytes, so the extra 1023 bytes vanish and 8192 remains; the base
    // is printed in bytes.
    const ResourceLevels levels{
        .system = 87, .user = 64, .gdi = 5, .freeMemory = 8 * 1024 * 1024 + 1023, .base = 123456};
    EXPECT_EQ(MemoryLine(levels), "Mem: 8192 Kb (Base: 123456)");
    EXPECT_EQ(ResourcesLine(levels), "System: 87%  User: 64%  GDI: 5%");
}

TEST(ResourceLevelsTest, TheReportIsTheSnapshotMinusTheCurrentLevels) {
    const ResourceLevels snapshot{
        .system = 80, .user = 70, .gdi = 60, .freeMemory = 10240000, .base = 50000};
    // 5000 bytes used are 4.88 Kb, reported as 4. User rose from 70 to 71, hence -1%.
    const ResourceLevels used{
        .system = 75, .user = 71, .gdi = 60, .freeMemory = 10240000 - 5000, .base = 49000};
    EXPECT_EQ(UsedReport(snapshot, used),
              "Used resources since last snapshot:\r\nSystem: 5%   User: -1%   GDI: 0%\r\n"
              "Memory: 4 Kb  (Base: 1000 bytes)");
    // Freed since: every difference negative, the kilobytes cut towards zero.
    const ResourceLevels freed{
        .system = 90, .user = 80, .gdi = 61, .freeMemory = 10240000 + 5000, .base = 50001};
    EXPECT_EQ(UsedReport(snapshot, freed),
              "Used resources since last snapshot:\r\nSystem: -10%   User: -10%   GDI: -1%\r\n"
              "Memory: -4 Kb  (Base: -1 bytes)");
}

TEST(ResourceLevelsTest, TheHeartbeatAlternatesAfterTheFirstX) {
    ShortString mark("X");
    std::string seen;
    for (int tick = 0; tick < 5; ++tick) {
        mark = NextHeartbeat(mark);
        seen += mark.Str();
    }
    EXPECT_EQ(seen, "x+x+x");
}

TEST(ResourceLevelsTest, APressMovesTheWindowExceptInItsRightmostSixtyPixels) {
    struct Case {
        int x, left, width;
        bool moves;
    };
    // The window spans 100 to 359, so x = 298 is the last column that drags and 299 starts the
    // strip. 40000 reads as -25536 in 16 bits, left of the strip.
    const Case cases[] = {
        {100 + 259 - 61, 100, 259, true},
        {100 + 259 - 60, 100, 259, false},
        {100 + 259 - 59, 100, 259, false},
        {100, 100, 259, true},
        // Compared as signed 16-bit numbers: a distance past 32767 wraps to a negative one.
        {40000, 0, 259, true},
        {-5, 0, 259, true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(PressMovesWindow(test.x, test.left, test.width), test.moves)
            << test.x << " " << test.left << " " << test.width;
}

} // namespace
} // namespace oriel
