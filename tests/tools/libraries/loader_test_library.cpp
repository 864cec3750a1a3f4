// An expert library for the dynamic expert loader's tests, built in several variants. Each
// writes what happens to it to the file named by $ORIEL_TEST_EXPERT_LOG ("enter A",
// "run A", "dispose A", "terminate A", "unload A"), so the tests see the order. LOADER_TAG names
// the variant; LOADER_NO_TERMINATION leaves the termination variable empty; LOADER_THROWS makes the
// entry point raise an exception after registering its expert.
#include "host/host_interface.h"
#include "support/expert_log.h"

#include <stdexcept>
#include <string>

#ifndef LOADER_TAG
#error LOADER_TAG names the library
#endif

namespace {

using namespace oriel;

TIToolServices* services = nullptr;

using test::Log;

// One menu item; its Run reports through the host that it ran.
class LoadedExpert final : public Disposable<LoadedExpert, TIExpert> {
public:
    ShortString DisplayName() override { return "Loaded Expert " LOADER_TAG; }
    ShortString Description() override { return {}; }
    HBITMAP GalleryBitmap() override { return nullptr; }
    TExpertKind Kind() override { return TExpertKind::MenuItem; }
    TExpertState MenuState() override { return TExpertState::Enabled; }
    ShortString IdentityString() override { return "Loader.Test" LOADER_TAG; }
    ShortString MenuCaption() override { return "Loaded Expert &" LOADER_TAG "..."; }
    void Run() override {
        Log("run " LOADER_TAG);
        if (services)
            services->ReportError("Loaded expert " LOADER_TAG " runs");
    }

    ~LoadedExpert() { Log("dispose " LOADER_TAG); }
};

[[maybe_unused]] void Terminate() {
    Log("terminate " LOADER_TAG);
    services = nullptr;
}

// Runs when the library is unloaded.
[[gnu::destructor]] void Unloaded() {
    Log("unload " LOADER_TAG);
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool
INITEXPERT0012(TIToolServices* toolServices, TExpertRegisterProc registerProc,
               TExpertTerminateProc* terminate) {
    Log("enter " LOADER_TAG);
    services = toolServices;
#ifndef LOADER_NO_TERMINATION
    *terminate = Terminate;
#else
    (void)terminate;
#endif
    TIExpert* expert = new LoadedExpert;
    if (!registerProc(expert)) {
        expert->Dispose();
        return false;
    }
#ifdef LOADER_THROWS
    throw std::runtime_error("Test library " LOADER_TAG " fails in its entry point");
#endif
    return true;
}
