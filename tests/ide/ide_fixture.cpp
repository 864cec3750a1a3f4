/*
 * Prepares the files that an IDE run needs and starts the ide program as a separate process. A
 * test writes DELPHI.INI, with library paths from OrielLibrary or TestLibrary, into a temporary
 * directory and then gives RunIde the same directory, which becomes the program's WINDIR. The exit
 * status and both output streams come back for the test to compare.
 */
#include "ide_fixture.h"

#include "support/run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace oriel::ide::test {

namespace fs = std::filesystem;

std::string CopySampleProject(const TempDirectory& directory) {
    const fs::path target = directory.Path() / "demo";
    // Without an overwrite option the copy throws when the files are already there, so a directory
    // takes the sample project once.
    fs::copy(fs::path(ORIEL_EXAMPLES) / "demo", target, fs::copy_options::recursive);
    return (target / "DEMO.DPR").string();
}

std::string OrielLibrary() {
    const fs::path library = fs::path(ORIEL_BIN) / "ORIEL.DLL";
    return fs::exists(library) ? library.string() : std::string();
}

std::string TestLibrary(const std::string& name) {
    return (fs::path(IDE_TEST_LIBRARIES) / (name + ".DLL")).string();
}

void WriteDelphiIni(const TempDirectory& windows,
                    const std::vector<std::pair<std::string, std::string>>& experts) {
    std::string text = "[Experts]\r\n";
    for (const auto& [key, library] : experts)
        text += key + "=" + library + "\r\n";
    text += "\r\n[Oriel]\r\nSplash=no\r\n";
    WriteFile(windows.File("DELPHI.INI"), text);
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

IdeRun RunIde(const std::vector<std::string>& arguments, const TempDirectory& windows,
              const std::vector<std::pair<std::string, std::string>>& environment) {
    oriel::test::EnvironmentChanges changes = {
        {"WINDIR", windows.Path().string()},
        {"QT_QPA_PLATFORM", "offscreen"},
        // Qt wants a private runtime directory; without one it says so on stderr.
        {"XDG_RUNTIME_DIR", windows.Path().string()}};
    changes.insert(changes.end(), environment.begin(), environment.end());
    const oriel::test::ProgramRun run =
        oriel::test::RunProgram((fs::path(ORIEL_BIN) / "ide").string(), arguments, "", changes);
    // Filled by position, in the order of IdeRun's fields.
    return {run.status, run.out, run.err};
}

} // namespace oriel::ide::test
