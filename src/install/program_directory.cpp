/*
 * Finds the running program's directory by reading the link that Linux keeps at /proc/self/exe, so
 * neither the current directory nor argv[0] matters.
 */
#include "install/program_directory.h"

#include <filesystem>
#include <system_error>

namespace oriel {

std::string ProgramDirectory() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The error code overload reports failure here instead of throwing, and the caller gets an
    // empty string.
    if (ec)
        return {};
    // The separator is added because callers put file names directly behind the result.
    return program.parent_path().string() + "/";
}

} // namespace oriel
