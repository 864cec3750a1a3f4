// A test of the built expert library (ORIEL.DLL) as the IDE reaches it: a Windows directory of
// the test's own (WINDIR) whose DELPHI.INI turns the splash window off, the library loaded with
// the scripted test host, the recording driver answering its dialogs. TearDown unloads the
// library and restores the environment.
//
//   class ComponentExpertTest : public oriel::test::ExpertLibraryTest {};
//   TEST_F(ComponentExpertTest, ...) { Enter(true); Expert("Oriel.TComponentExpert")->Run(); }
//
// A derived SetUp that prepares more before the library loads calls UseWindowsDirectory and
// LoadExpertLibrary itself, each through ASSERT_NO_FATAL_FAILURE.
#pragma once

#include "host/host_interface.h"
#include "support/environment_override.h"
#include "support/expert_library.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <string>

namespace oriel::test {

class ExpertLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UseWindowsDirectory());
        ASSERT_NO_FATAL_FAILURE(LoadExpertLibrary());
    }
    void TearDown() override {
        library_.Unload();
        environment_.Restore();
    }

    // The library reads DELPHI.INI from the Windows directory when it loads.
    void UseWindowsDirectory();
    void LoadExpertLibrary();
    // Runs the entry point and forgets the calls it made, so a test sees only its own.
    void Enter(bool withServices);

    TIExpert* Expert(const std::string& identity) const { return library_.Expert(identity); }

    TempDirectory windows_;
    RecordingDriver ui_;
    TestHost host_;
    ExpertLibrary library_{host_};
    EnvironmentOverride environment_;
};

} // namespace oriel::test
