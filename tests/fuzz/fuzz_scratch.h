// The scratch directory of a fuzz target, for targets that read their input from a file: made
// once per run, in memory where the system has a tmpfs (the conversions sync what they write),
// and removed when the run ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace oriel::fuzz {

inline const std::string& ScratchDirectory() {
    static const std::string directory = [] {
        std::string pattern = std::filesystem::is_directory("/dev/shm")
                                  ? "/dev/shm/oriel-fuzz-XXXXXX"
                                  : "/tmp/oriel-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    // Registered after the directory's name is made, so it runs before that is destroyed.
    [[maybe_unused]] static const bool removedAtExit =
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(ScratchDirectory(), error);
        }) == 0;
    return directory;
}

// Writes the input to path, replacing what was there.
inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
}

} // namespace oriel::fuzz
