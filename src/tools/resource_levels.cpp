/*
 * Takes one reading of the free resources and memory and turns readings into the monitor's texts.
 * ReadLevels fills the record that the line and report functions format. They keep no state
 * between calls, so the caller must hold the earlier reading that a report compares with.
 */
#include "tools/resource_levels.h"

#include "platform/system_readings.h"

#include <string>

namespace oriel {

namespace {
std::string Number(std::int64_t value) {
    return std::to_string(value);
}
} // namespace

ResourceLevels ReadLevels(SystemReadings& readings) {
    ResourceLevels levels;
    levels.system = readings.FreeResources(GFSR_SYSTEMRESOURCES);
    levels.user = readings.FreeResources(GFSR_USERRESOURCES);
    levels.gdi = readings.FreeResources(GFSR_GDIRESOURCES);
    levels.freeMemory = readings.FreeMemory();
    levels.base = BaseFigure(*readings.GlobalHeap());
    return levels;
}

ShortString MemoryLine(const ResourceLevels& levels) {
    // Whole kilobytes, the rest dropped: 2,047 bytes show as 1 Kb.
    return ShortString("Mem: " + Number(levels.freeMemory / 1024) +
                       " Kb (Base: " + Number(levels.base) + ")");
}

ShortString ResourcesLine(const ResourceLevels& levels) {
    return ShortString("System: " + Number(levels.system) + "%  User: " + Number(levels.user) +
                       "%  GDI: " + Number(levels.gdi) + "%");
}

ShortString UsedReport(const ResourceLevels& snapshot, const ResourceLevels& current) {
    // Memory is subtracted in bytes and only then divided: 4,096 down to 4,095 reports 0 Kb, where
    // dividing first would give 4 - 3 = 1.
    return ShortString("Used resources since last snapshot:\r\nSystem: " +
                       Number(snapshot.system - current.system) +
                       "%   User: " + Number(snapshot.user - current.user) +
                       "%   GDI: " + Number(snapshot.gdi - current.gdi) +
                       "%\r\nMemory: " + Number((snapshot.freeMemory - current.freeMemory) / 1024) +
                       " Kb  (Base: " + Number(snapshot.base - current.base) + " bytes)");
}

ShortString NextHeartbeat(const ShortString& shown) {
    return ShortString(shown.View() == "x" ? "+" : "x");
}

// With left 100 and width 259 the limit is 199: a press at 298 (distance 198) moves the window,
// one at 299 does not.
bool PressMovesWindow(int mouseScreenX, int windowLeft, int windowWidth) {
    return static_cast<std::int16_t>(mouseScreenX - windowLeft) <
           static_cast<std::int16_t>(windowWidth - 60);
}

} // namespace oriel
