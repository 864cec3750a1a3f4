#include "ide/module_libraries.h"

namespace oriel::ide {

void ModuleLibraries::Load(const ExpertsEntry& entry,
                           const std::function<void(const ShortString& message)>& report) {
    const HMODULE module = LoadLibrary(entry.library);
    if (!module) {
        const std::string reason = LoadLibraryError();
        report("Cannot load the module " + entry.library.Str() + " (" + entry.key.Str() + ")" +
               (reason.empty() ? std::string(".") : ": " + reason));
        return;
    }
    modules_.push_back(module);
}

void ModuleLibraries::FreeAll() {
    // Popping each handle makes a second call, such as the destructor's, do nothing.
    while (!modules_.empty()) {
        FreeLibrary(modules_.back());
        modules_.pop_back();
    }
}

} // namespace oriel::ide
