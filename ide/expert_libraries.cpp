/*
 * Brings expert libraries into the process, starts them through their entry point, and later shuts
 * them down in reverse order. Load keeps one record per started library in a deque and gives the
 * entry point the address of that record's terminate field. TerminateAll, which the destructor
 * also calls, reads whatever the library stored there.
 */
#include "ide/expert_libraries.h"

#include <exception>

namespace oriel::ide {

void ExpertLibraries::Load(const ExpertsEntry& entry, TIToolServices* services,
                           TExpertRegisterProc registerProc,
                           const std::function<void(const ShortString& message)>& report) {
    Library library{entry.library};
    library.module = LoadLibrary(entry.library);
    if (!library.module) {
        const std::string reason = LoadLibraryError();
        report("Cannot load the expert library " + entry.library.Str() + " (" + entry.key.Str() +
               ")" + (reason.empty() ? std::string(".") : ": " + reason));
        return;
    }
    const auto init =
        reinterpret_cast<TExpertInitProc>(GetProcAddress(library.module, ExpertEntryPointName));
    if (!init) {
        // No record exists yet, so TerminateAll would not unload this module; it has to be freed
        // here.
        FreeLibrary(library.module);
        report(entry.library.Str() + " is not an expert library: it has no entry point " +
               ExpertEntryPointName + ".");
        return;
    }
    // Kept before the call, so that the library is terminated even when its entry fails.
    libraries_.push_back(library);
    try {
        // The address must be that of the stored record: the local copy ends with this call.
        if (!init(services, registerProc, &libraries_.back().terminate))
            report("The expert library " + entry.library.Str() + " (" + entry.key.Str() +
                   ") refused to start: its entry point returned false.");
    } catch (const std::exception& e) {
        report("The expert library " + entry.library.Str() + " failed to start: " + e.what());
    } catch (...) {
        report("The expert library " + entry.library.Str() + " failed to start.");
    }
}

void ExpertLibraries::TerminateAll() {
    while (!libraries_.empty()) {
        const Library library = libraries_.back();
        // Removed before its procedure runs, so a nested TerminateAll would not meet this library
        // again.
        libraries_.pop_back();
        if (library.terminate) {
            try {
                library.terminate();
            } catch (...) {
                // A failing termination procedure does not keep the others from running.
            }
        }
        // Unloaded last, because the termination procedure is code inside the module.
        FreeLibrary(library.module);
    }
}

} // namespace oriel::ide
