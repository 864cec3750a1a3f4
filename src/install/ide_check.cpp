/*
 * Asks whether the IDE is running and, if so, shows an error through the current driver before the
 * caller learns it.
 */
#include "install/ide_check.h"

#include "platform/ide_presence.h"
#include "platform/ui_driver.h"

namespace oriel {

bool RefuseWhileIdeRuns() {
    if (!IsIdeRunning())
        return false;
    Driver().MessageDlg(
        "You have to close Delphi before installing Oriel's Collection of Delphi 1.0 Experts!",
        TMsgDlgType::Error, TMsgDlgButtons::Ok, ShortString());
    return true;
}

} // namespace oriel
