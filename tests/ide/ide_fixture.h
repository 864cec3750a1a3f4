// What the IDE's tests share: scratch directories, a copy of the sample project, a Windows
// directory with its DELPHI.INI, and running the ide program.
#pragma once

#include "support/temp_directory.h"

#include <QProcessEnvironment>
#include <string>
#include <utility>
#include <vector>

namespace oriel::ide::test {

// Scratch directories.
using oriel::test::TempDirectory;

// Copies the sample project into the directory; returns the path of its DEMO.DPR.
std::string CopySampleProject(const TempDirectory& directory);

// The built expert libraries.
std::string OrielLibrary();                       // empty when ORIEL.DLL has not been built
std::string TestLibrary(const std::string& name); // "TESTA", "TESTB", "NOENTRY"

// Writes DELPHI.INI into the directory: section Experts with the entries in order, and the
// splash switched off so that loading does not wait.
void WriteDelphiIni(const TempDirectory& windows,
                    const std::vector<std::pair<std::string, std::string>>& experts);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

struct IdeRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs build/bin/ide with the arguments, the Windows directory and the offscreen platform;
// extra variables are set, and those named with an empty value are removed.
IdeRun RunIde(const std::vector<std::string>& arguments, const TempDirectory& windows,
              const std::vector<std::pair<std::string, std::string>>& environment = {});

} // namespace oriel::ide::test
