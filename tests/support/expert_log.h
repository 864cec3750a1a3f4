// What the test expert libraries tell their tests: each line appended to the file named by
// $ORIEL_TEST_EXPERT_LOG ("enter A", "dispose A", ...), so a test sees the order things
// happened in; nothing when the variable is unset. Header-only, since each library is built
// on its own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace oriel::test {

inline void Log(const std::string& line) {
    const char* path = std::getenv("ORIEL_TEST_EXPERT_LOG");
    if (!path || !*path)
        return;
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

} // namespace oriel::test
