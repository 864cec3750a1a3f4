/*
 * Loads a library and finds its entry point, looks up the experts the host accepted, and takes it
 * all down in Unload, which Load also runs first so that one library is held at a time.
 */
#include "support/expert_library.h"

#include <dlfcn.h>

namespace oriel::test {

bool ExpertLibrary::Load(const std::string& path) {
    Unload();
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
        error_ = dlerror();
        return false;
    }
    entry_ = reinterpret_cast<TExpertInitProc>(dlsym(module_, ExpertEntryPointName));
    if (!entry_) {
        error_ = path + " exports no " + ExpertEntryPointName;
        // The module stays loaded with a null entry_ until the next Load or Unload closes it.
        return false;
    }
    return true;
}

TIExpert* ExpertLibrary::Expert(const std::string& identity) const {
    for (TIExpert* expert : host_.experts)
        if (expert->IdentityString().View() == identity)
            return expert;
    return nullptr;
}

void ExpertLibrary::Unload() {
    if (!module_)
        return;
    // Experts and the terminate procedure run code from the library, so both must be done with
    // before dlclose.
    host_.DisposeExperts();
    if (host_.terminate)
        host_.terminate();
    host_.terminate = nullptr;
    dlclose(module_);
    module_ = nullptr;
    entry_ = nullptr;
}

} // namespace oriel::test
