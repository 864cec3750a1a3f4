/*
 * Saves the process-wide working directory before changing it, so nested guards must end in
 * reverse order of creation.
 */
#include "support/current_directory.h"

#include <gtest/gtest.h>

namespace oriel::test {

namespace fs = std::filesystem;

CurrentDirectory::CurrentDirectory(const fs::path& path) : previous_(fs::current_path()) {
    fs::current_path(path);
}

CurrentDirectory::~CurrentDirectory() {
    // The error_code overload reports a failed return without throwing out of the destructor.
    std::error_code error;
    fs::current_path(previous_, error);
    if (error)
        ADD_FAILURE() << "cannot return to " << previous_ << ": " << error.message();
}

} // namespace oriel::test
