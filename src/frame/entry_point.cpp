#include "frame/entry_point.h"

#include "frame/done_experts.h"
#include "frame/expert_registration.h"
#include "frame/library_initialisation.h"
#include "frame/splash_wait.h"
#include "frame/splash_window.h"
#include "host/library_state.h"
#include "host/standard_handler.h"
#include "platform/application.h"

#include <type_traits>

namespace oriel {

TBSplash* LoadTimeSplash = nullptr;

namespace {
void ShowLoadTimeSplash(TIniFile& settings) {
    // Any value but "no", a missing key included, shows the splash.
    if (settings.ReadString("Oriel", "Splash", "") == "no")
        return;
    LoadTimeSplash = new TBSplash();
    LoadTimeSplash->show();
    // show() alone leaves painting to the event loop; repaint() draws at once, before the wait and
    // the registration.
    LoadTimeSplash->repaint();
    SplashWait(static_cast<std::int16_t>(settings.ReadInteger("Oriel", "Delay", 500)));
}

void FreeLoadTimeSplash() {
    TBSplash* splash = LoadTimeSplash;
    LoadTimeSplash = nullptr;
    delete splash;
}

bool InitExperts(TIToolServices* services, TExpertRegisterProc registerProc,
                 TExpertTerminateProc* terminate) {
    ToolServices = services;
    if (services) {
        Application().SetMainWindowHandle(services->HostWindow());
        Application().ShowHint = true;
        if (TIniFile* settings = Settings())
            ShowLoadTimeSplash(*settings);
    }
    // Handed over before registration, so the host has the termination procedure even when an
    // expert is refused.
    if (terminate)
        *terminate = DoneExperts;
    // Must be set before RegisterExperts, which treats a null procedure as a refusal.
    LibraryRegisterProc = registerProc;
    const bool allRegistered = RegisterExperts();
    FreeLoadTimeSplash();
    return allRegistered;
}
} // namespace

} // namespace oriel

bool INITEXPERT0012(oriel::TIToolServices* services, oriel::TExpertRegisterProc registerProc,
                    oriel::TExpertTerminateProc* terminate) {
    try {
        return oriel::InitExperts(services, registerProc, terminate);
    } catch (...) {
        // An exception skips the normal release in InitExperts, and the splash stays on top of
        // other windows, so it is freed here; without a splash this does nothing.
        oriel::FreeLoadTimeSplash();
        oriel::HandleException(std::current_exception());
        return false;
    }
}
// Stops the build if the export's signature drifts from the function type the host interface
// declares.
static_assert(std::is_same_v<decltype(&INITEXPERT0012), oriel::TExpertInitProc>);

void UPDATEPROJ() {
    oriel::Guarded([] {
        if (oriel::ProjectInfoExpert)
            oriel::ProjectInfoExpert->Run();
    });
}

int WEP(int) {
    oriel::ExitLibrary();
    return 1;
}
