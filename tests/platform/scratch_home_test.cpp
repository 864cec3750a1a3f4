// The test programs keep what they and the programs they start write for a user (Qt's
// QtProject.conf, the Windows directory) in a home of their own, never in the user's.
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

TEST(ScratchHomeTest, ATestRunLeavesTheUsersHomeUntouched) {
    TempDirectory home("home");
    // The file dialog's tests are what made Qt write QtProject.conf there.
    const ProgramRun run = RunProgram(fs::read_symlink("/proc/self/exe").string(),
                                      {"--gtest_filter=InteractiveDriverTest.*"}, "",
                                      {{"HOME", home.Path().string()},
                                       {"XDG_CONFIG_HOME", ""},
                                       {"XDG_CACHE_HOME", ""},
                                       {"XDG_DATA_HOME", ""},
                                       {"XDG_STATE_HOME", ""},
                                       {"WINDIR", ""},
                                       {"GTEST_SHUFFLE", ""},
                                       {"GTEST_REPEAT", ""}});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home.Path()))
        left.push_back(fs::relative(entry.path(), home.Path()).string());
    EXPECT_TRUE(left.empty()) << "left in the home: " << testing::PrintToString(left);
}

} // namespace
} // namespace oriel::test
