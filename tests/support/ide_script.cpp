/*
 * Prepares a Windows directory whose DELPHI.INI names the built expert library, then runs the IDE
 * as a separate process on a script written there. RunIdeScript depends on the DELPHI.INI that
 * SetUp wrote and returns what RunProgram caught.
 */
#include "support/ide_script.h"

#include "platform/dos_file.h"

namespace oriel::test {

void IdeScriptTest::SetUp() {
    ASSERT_FALSE(windows_.Path().empty());
    ReplaceFileAtomically(windows_.File("DELPHI.INI"),
                          "[Experts]\r\nOriel=" ORIEL_BIN "/ORIEL.DLL\r\n\r\n"
                          "[Oriel]\r\nSplash=no\r\n");
}

ProgramRun IdeScriptTest::RunIdeScript(const std::string& script,
                                       const std::filesystem::path& directory,
                                       const std::vector<std::string>& arguments,
                                       const EnvironmentChanges& environment) const {
    // Each run overwrites the same file, so a test can run several scripts in turn.
    const std::string scriptFile = windows_.File("test.script");
    ReplaceFileAtomically(scriptFile, script);
    std::vector<std::string> command = {"--script", scriptFile};
    command.insert(command.end(), arguments.begin(), arguments.end());
    EnvironmentChanges changes = {{"WINDIR", windows_.Path()},
                                  {"QT_QPA_PLATFORM", "offscreen"},
                                  {"XDG_RUNTIME_DIR", windows_.Path()}};
    // These go last because RunProgram applies changes in order: a caller's {"WINDIR", "/x"}
    // replaces the entry above, and an empty value removes the variable.
    changes.insert(changes.end(), environment.begin(), environment.end());
    return RunProgram(ORIEL_BIN "/ide", command, directory.string(), changes);
}

void CopySampleProject(const std::filesystem::path& directory) {
    // No overwrite option is given, so a file already present in the directory makes the copy
    // throw.
    std::filesystem::copy(ORIEL_EXAMPLES "/demo", directory,
                          std::filesystem::copy_options::recursive);
}

} // namespace oriel::test
