/*
 * Makes a fresh directory, points the environment at it and deletes the tree at the end; the
 * variables keep their values after that.
 */
#include "support/scratch_home.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace oriel::test {

namespace fs = std::filesystem;

ScratchHome::ScratchHome() {
    // mkdtemp writes the real name over the six X's, so the buffer must be writable and afterwards
    // holds the directory's path.
    std::string pattern = (fs::temp_directory_path() / "oriel-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror(("cannot make the tests' home " + pattern).c_str());
        std::exit(1);
    }
    path_ = pattern;
    ::setenv("HOME", pattern.c_str(), 1);
    // These folders are only named here, not created, unlike the runtime directory below.
    for (const auto& [variable, folder] :
         {std::pair{"XDG_CONFIG_HOME", ".config"}, std::pair{"XDG_CACHE_HOME", ".cache"},
          std::pair{"XDG_DATA_HOME", ".local/share"}, std::pair{"XDG_STATE_HOME", ".local/state"}})
        ::setenv(variable, (path_ / folder).c_str(), 1);
    // Qt wants a runtime directory only its user may enter.
    const fs::path runtime = path_ / "runtime";
    std::error_code ignored;
    fs::create_directory(runtime, ignored);
    fs::permissions(runtime, fs::perms::owner_all, ignored);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

ScratchHome::~ScratchHome() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace oriel::test
