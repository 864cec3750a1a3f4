// What the resource monitor measures and how it writes it: the levels of one reading, the two
// lines of its window, the report of what was used since a snapshot, and its heartbeat mark.
#pragma once

#include "platform/short_string.h"

#include <cstdint>

namespace oriel {

class SystemReadings;

struct ResourceLevels {
    int system = 0; // free percentages
    int user = 0;
    int gdi = 0;
    std::int64_t freeMemory = 0; // bytes
    std::int64_t base = 0;       // the base figure, bytes
};

// The levels now: the three percentages, the free memory and the base figure of a fresh walk.
ResourceLevels ReadLevels(SystemReadings& readings);

// "Mem: %d Kb (Base: %d)": the free memory in kilobytes and the base figure.
ShortString MemoryLine(const ResourceLevels& levels);
// "System: %d%%  User: %d%%  GDI: %d%%".
ShortString ResourcesLine(const ResourceLevels& levels);
// The snapshot minus the current levels, memory in kilobytes (a gain gives negatives).
ShortString UsedReport(const ResourceLevels& snapshot, const ResourceLevels& current);

// The heartbeat mark after the one shown: "+" after "x", else "x".
ShortString NextHeartbeat(const ShortString& shown);

// A press at the mouse's screen x moves the window unless it falls within the rightmost 60
// pixels; the distances compare as signed 16-bit numbers.
bool PressMovesWindow(int mouseScreenX, int windowLeft, int windowWidth);

} // namespace oriel
