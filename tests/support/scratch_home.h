// A home of the test program's own: HOME and the XDG configuration, cache, data, state and
// runtime directories point into a fresh directory for as long as the object lives, so that what Qt
// and the programs under test keep there (QtProject.conf, the Windows directory, recent
// projects) never reaches the user's home. Programs the tests start inherit it.
#pragma once

#include <filesystem>

namespace oriel::test {

class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    std::filesystem::path path_;
};

} // namespace oriel::test
