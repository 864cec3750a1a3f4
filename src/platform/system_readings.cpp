/*
 * Collects free memory, resource shares and the heap walk behind an exchangeable object. Readings
 * returns the installed object, or a machine-backed one built on first use; SetSystemReadings
 * swaps the pointer without taking ownership.
 */
#include "platform/system_readings.h"

#include "platform/bitmaps.h"
#include "platform/process_resources.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace oriel {

namespace {
SystemReadings* Installed = nullptr;
} // namespace

std::int64_t MachineReadings::FreeMemory() {
    return AvailableMemory() + AllocatorFreeBytes();
}

int MachineReadings::FreeResources(TFreeResources kind) {
    switch (kind) {
    case GFSR_SYSTEMRESOURCES:
        return FreeFileDescriptorShare();
    case GFSR_USERRESOURCES:
        // Hidden and child widgets count too. 6553 widgets leave 58982 of 65535, which is 90
        // percent; without an application the share is 100.
        return FreeShare(qApp ? QApplication::allWidgets().size() : 0, WindowHandleCapacity);
    case GFSR_GDIRESOURCES:
        return FreeShare(BitmapHandlesInUse(), BitmapHandleCapacity);
    }
    return 0;
}

std::unique_ptr<GlobalHeapWalk> MachineReadings::GlobalHeap() {
    return ProcessMappingsWalk();
}

SystemReadings& Readings() {
    static MachineReadings machine;
    return Installed ? *Installed : machine;
}

SystemReadings* SetSystemReadings(SystemReadings* readings) {
    return std::exchange(Installed, readings);
}

} // namespace oriel
