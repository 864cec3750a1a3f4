// The built library as a host sees it: loaded with dlopen, entered through its exported
// entry point, terminated and unloaded.
#include "frame_fixture.h"
#include "splash_watcher.h"

#include "host/host_interface.h"
#include "support/test_host.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

class LibraryModuleTest : public FrameTest {};

TEST_F(LibraryModuleTest, HostLoadsTheLibraryAndSeesTwentyRegistrations) {
    // Read by the library's own settings object, opened when it is loaded.
    WriteDelphiIni("[Oriel]\r\nDelay=0\r\n");
    void* library = dlopen(ORIEL_BIN "/ORIEL.DLL", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto entry = reinterpret_cast<TExpertInitProc>(dlsym(library, ExpertEntryPointName));
    auto updateProject = reinterpret_cast<void (*)()>(dlsym(library, "UPDATEPROJ"));
    auto exitProcedure = reinterpret_cast<int (*)(int)>(dlsym(library, "WEP"));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(updateProject, nullptr);
    ASSERT_NE(exitProcedure, nullptr);
    // Nothing but the three entries is exported.
    EXPECT_EQ(dlsym(library, "_ZN5oriel12ToolServicesE"), nullptr);

    TestHost host;
    updateProject(); // before the entry point: nothing happens
    EXPECT_TRUE(host.calls.empty());

    SplashWatcher watcher;
    EXPECT_TRUE(host.Enter(entry));
    EXPECT_EQ(watcher.shown, 1);
    // The library's own table, linked into this program, is what the loaded library registers.
    std::vector<std::string> identities;
    for (const ExpertRow& row : ExpertTable)
        identities.emplace_back(row.identity);
    EXPECT_EQ(host.Identities(), identities);
    ASSERT_EQ(host.experts.size(), ExpertTable.size());
    EXPECT_EQ(host.experts[&ProjectInfoExpertRow() - ExpertTable.data()]->MenuCaption(),
              "No Project Information Available");
    ASSERT_NE(host.terminate, nullptr);

    host.terminate();
    EXPECT_EQ(exitProcedure(0), 1);
    host.DisposeExperts();
    EXPECT_EQ(dlclose(library), 0);
}

// A host may end without unloading the library: the unload step then runs after the static
// objects of the library and of the program are gone, and must not touch them.
TEST_F(LibraryModuleTest, TheProcessMayEndWithTheLibraryStillLoaded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            void* library = dlopen(ORIEL_BIN "/ORIEL.DLL", RTLD_NOW | RTLD_LOCAL);
            std::exit(library ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace oriel::test
