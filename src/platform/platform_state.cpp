/*
 * Puts each piece of process-wide state back through its owner's own reset call, or by assigning a
 * freshly constructed object over the current one.
 */
#include "platform/platform_state.h"

#include "platform/application.h"
#include "platform/database.h"
#include "platform/directory_listings.h"
#include "platform/dos_path.h"
#include "platform/dos_path_current.h"
#include "platform/locale_settings.h"
#include "platform/lz_expand.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/system_readings.h"
#include "platform/ui_driver.h"

namespace oriel {

void ResetPlatformState() {
    DriveTable::Reset();
    ForgetCurrentDirectories();
    DirectoryListings::ForgetAll();
    Session() = TSession();
    ForgetFormatSettings();
    SetClock({});
    LZCloseAll();
    ForgetQuitMessages();
    SetTickSource({});
    // A null source here brings back the real readings, whereas the null driver below leaves none.
    SetSystemMetricsSource(nullptr);
    SetSystemReadings(nullptr);
    SetDriver(nullptr);
    SetDriverHooks({});
    Application() = TApplication();
}

} // namespace oriel
