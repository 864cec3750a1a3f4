// The platform layer's process-wide state taken back to what a fresh process has: the drive
// table as the environment gives it, no current drive or per-drive directory, no directory
// listings, a new database session, the locale settings and the clocks read afresh, no open
// LZ files, no quit message waiting, the real display and machine readings, no user-interface
// driver, and an application object with no main window, help file or hints.
#pragma once

namespace oriel {

void ResetPlatformState();

} // namespace oriel
