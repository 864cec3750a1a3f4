/*
 * Runs an installation with no user present. A driver that writes messages to the caller's stream
 * is put in force before anything else, so the IDE check and the installation that follows both
 * report through it. The outcome is then reduced to an exit status, and the earlier driver comes
 * back on every way out.
 */
#include "install/unattended.h"

#include "install/ide_check.h"
#include "install/installation.h"
#include "install/unattended_driver.h"

namespace oriel {

namespace {

// Puts the unattended driver in force for one run.
class DriverScope {
public:
    // SetDriver hands back the driver it displaces, which is kept here so that the destructor can
    // restore it.
    explicit DriverScope(UiDriver& driver) : previous_(SetDriver(&driver)) {}
    ~DriverScope() { SetDriver(previous_); }
    // A copy would restore the previous driver a second time, at the end of its own life, so
    // copying is ruled out.
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;

private:
    UiDriver* previous_;
};

} // namespace

int RunUnattended(std::string_view target, const std::string& sourceDirectory, std::ostream& out) {
    UnattendedDriver driver(out);
    // Must be declared after driver: locals are destroyed in reverse order, so the previous driver
    // is in force again before the one on this stack frame goes away.
    DriverScope scope(driver);
    // A refusal ends the run before InstallLibrary is called, with the same status as an
    // installation that fails.
    if (RefuseWhileIdeRuns())
        return 1;
    return InstallLibrary(target, sourceDirectory) == InstallOutcome::Installed ? 0 : 1;
}

} // namespace oriel
