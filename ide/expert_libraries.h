// The expert libraries the IDE loaded at start-up, each with the termination procedure its
// entry point handed back.
#pragma once

#include "host/host_interface.h"
#include "ide/experts_section.h"
#include "platform/modules.h"

#include <deque>
#include <functional>

namespace oriel::ide {

class ExpertLibraries {
public:
    ExpertLibraries() = default;
    ExpertLibraries(const ExpertLibraries&) = delete;
    ExpertLibraries& operator=(const ExpertLibraries&) = delete;
    ~ExpertLibraries() { TerminateAll(); }

    // Loads the library and calls its entry point with the services and the registration
    // procedure. A library that cannot be loaded, or lacks the entry point, is reported
    // and not kept; one whose entry point fails or refuses is reported and kept, so that
    // its termination procedure runs.
    void Load(const ExpertsEntry& entry, TIToolServices* services, TExpertRegisterProc registerProc,
              const std::function<void(const ShortString& message)>& report);

    // Calls each library's termination procedure and then unloads it, last loaded first.
    void TerminateAll();

    int Count() const { return static_cast<int>(libraries_.size()); }

private:
    struct Library {
        ShortString fileName;
        HMODULE module = nullptr;
        TExpertTerminateProc terminate = nullptr;
    };
    std::deque<Library> libraries_; // a deque: the termination variables stay in place
};

} // namespace oriel::ide
