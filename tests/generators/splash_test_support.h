// Shared by the splash form tests: bitmap files of any size and directory trees to show.
#pragma once

#include "platform/dos_file.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace oriel::splash_test {

inline void AppendLittle(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>(value >> (8 * i));
}

// A 24-bit Windows bitmap file of that size, every pixel of one grey.
inline std::string BitmapFile(int width, int height) {
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(height);
    std::string file = "BM";
    AppendLittle(file, 54 + imageSize, 4);
    AppendLittle(file, 0, 4);
    AppendLittle(file, 54, 4);
    AppendLittle(file, 40, 4);
    AppendLittle(file, static_cast<std::uint32_t>(width), 4);
    AppendLittle(file, static_cast<std::uint32_t>(height), 4);
    AppendLittle(file, 1, 2);
    AppendLittle(file, 24, 2);
    AppendLittle(file, 0, 4);
    AppendLittle(file, imageSize, 4);
    AppendLittle(file, 3780, 4);
    AppendLittle(file, 3780, 4);
    AppendLittle(file, 0, 4);
    AppendLittle(file, 0, 4);
    file.append(imageSize, '\x80');
    return file;
}

inline void MakeDirectories(const std::filesystem::path& root,
                            std::initializer_list<const char*> relative) {
    for (const char* path : relative)
        std::filesystem::create_directories(root / path);
}

inline std::string FixturePath(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/generators/splash/" + name;
}

} // namespace oriel::splash_test
