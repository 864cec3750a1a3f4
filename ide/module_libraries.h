// The libraries of section Modules that the IDE loaded at start for other programs' sake:
// nothing in them is called; they stay loaded until the IDE ends.
#pragma once

#include "ide/experts_section.h"
#include "platform/modules.h"

#include <functional>
#include <vector>

namespace oriel::ide {

class ModuleLibraries {
public:
    ModuleLibraries() = default;
    ModuleLibraries(const ModuleLibraries&) = delete;
    ModuleLibraries& operator=(const ModuleLibraries&) = delete;
    ~ModuleLibraries() { FreeAll(); }

    // Loads the library; one that cannot be loaded is reported and not kept.
    void Load(const ExpertsEntry& entry,
              const std::function<void(const ShortString& message)>& report);

    // Unloads them, last loaded first.
    void FreeAll();

    int Count() const { return static_cast<int>(modules_.size()); }

private:
    std::vector<HMODULE> modules_;
};

} // namespace oriel::ide
