/*
 * Searches the process's modules anew on every call and keeps no handle, so a library that appears
 * or goes away between two calls is noticed at the next one.
 */
#include "tools/cairn.h"

#include "platform/modules.h"
#include "platform/ui_driver.h"

namespace oriel {

namespace {

constexpr const char* CairnModule = "CAIRN.DLL";
constexpr int DefaultBeep = -1;

using CheckInProc = void (*)(std::uint16_t row);
using CallProc = void (*)();

} // namespace

bool CairnLoaded() {
    return GetModuleHandle(CairnModule) != nullptr;
}

CairnCall CheckInCairn(std::uint16_t row) {
    const HMODULE cairn = GetModuleHandle(CairnModule);
    if (!cairn)
        return CairnCall::NotLoaded;
    // Only this entry takes the row; CallCairn below runs without knowing which one was selected.
    if (const FARPROC checkIn = GetProcAddress(cairn, "CheckInCairn")) {
        reinterpret_cast<CheckInProc>(checkIn)(row);
        return CairnCall::CheckedIn;
    }
    if (const FARPROC call = GetProcAddress(cairn, "CallCairn")) {
        reinterpret_cast<CallProc>(call)();
        return CairnCall::Called;
    }
    MessageBeep(DefaultBeep);
    return CairnCall::NoEntry;
}

} // namespace oriel
