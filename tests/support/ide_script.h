// The IDE stand-in as an end-to-end test runs it: a Windows directory of the test's own whose
// DELPHI.INI loads the built expert library with the splash window off, and `ide --script`
// run with it (offscreen, WINDIR and the runtime directory there).
//
//   class ComponentIdeTest : public oriel::test::IdeScriptTest { ... };
//   const ProgramRun run = RunIdeScript("menu \"&Component Expert...\"\n", work_.Path());
#pragma once

#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace oriel::test {

class IdeScriptTest : public testing::Test {
protected:
    // Writes DELPHI.INI; a derived SetUp calls it through ASSERT_NO_FATAL_FAILURE.
    void SetUp() override;

    // Writes the script to the Windows directory and runs the IDE on it in directory, with the
    // arguments after it (a project to open) and the environment over the usual.
    ProgramRun RunIdeScript(const std::string& script, const std::filesystem::path& directory,
                            const std::vector<std::string>& arguments = {},
                            const EnvironmentChanges& environment = {}) const;

    TempDirectory windows_;
};

// Copies the sample project's files (DEMO.DPR and its units) into the directory.
void CopySampleProject(const std::filesystem::path& directory);

} // namespace oriel::test
