#include "ide/installed_library.h"

#include <filesystem>
#include <system_error>

namespace oriel::ide {

std::optional<std::string> InstalledExpertLibrary() {
    // The library's path from the directory of the installed IDE, as the install layout puts it
    // (from bin/ to lib/oriel/ORIEL.DLL).
    constexpr const char* FromProgramDirectory = ORIEL_INSTALLED_LIBRARY_FROM_IDE;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    const std::filesystem::path library =
        (program.parent_path() / FromProgramDirectory).lexically_normal();
    if (!std::filesystem::is_regular_file(library, error))
        return std::nullopt;
    return library.string();
}

} // namespace oriel::ide
