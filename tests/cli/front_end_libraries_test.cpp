// The command-line front ends load no Qt library, directly or through another library: ldd
// lists every shared library the dynamic loader would load for them.
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace oriel::test {
namespace {

TEST(FrontEndLibraries, NoFrontEndLoadsQt) {
    for (const char* program : {"tessel", "resconv", "formconv"}) {
        SCOPED_TRACE(program);
        const std::string path = std::string(ORIEL_BIN) + "/" + program;
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " is not built";
        const ProgramRun ldd = RunProgram("ldd", {path});
        ASSERT_EQ(ldd.status, 0) << ldd.err;
        ASSERT_NE(ldd.out.find("libc.so"), std::string::npos) << ldd.out;
        std::istringstream lines(ldd.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_EQ(line.find("libQt"), std::string::npos) << line;
    }
}

} // namespace
} // namespace oriel::test
