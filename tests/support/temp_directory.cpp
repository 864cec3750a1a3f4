/*
 * Makes a uniquely named directory and deletes it with its contents at the end; if making it
 * fails, path_ stays empty and the destructor does nothing.
 */
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace oriel::test {

namespace fs = std::filesystem;

TempDirectory::TempDirectory(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so pattern must be writable and then holds the
    // real path.
    if (::mkdtemp(pattern.data()))
        path_ = pattern;
    else
        ADD_FAILURE() << "cannot make a temporary directory " << pattern;
}

TempDirectory::~TempDirectory() {
    if (path_.empty())
        return;
    std::error_code ignored;
    // A test may have removed the owner's permissions, without which the contents could not be
    // deleted.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

} // namespace oriel::test
