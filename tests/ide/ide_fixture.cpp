#include "ide_fixture.h"

#include <QProcess>
#include <QStringList>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace oriel::ide::test {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("oriel-ide-" + std::to_string(random()));
    fs::create_directories(path_);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string CopySampleProject(const ScratchDirectory& directory) {
    const fs::path target = directory.Path() / "demo";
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

void WriteDelphiIni(const ScratchDirectory& windows,
                    const std::vector<std::pair<std::string, std::string>>& experts) {
    std::string text = "[Experts]\r\n";
    for (const auto& [key, library] : experts)
        text += key + "=" + library + "\r\n";
    text += "\r\n[Oriel]\r\nSplash=no\r\n";
    WriteFile(windows / "DELPHI.INI", text);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

IdeRun RunIde(const std::vector<std::string>& arguments, const ScratchDirectory& windows,
              const std::vector<std::pair<std::string, std::string>>& environment) {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert("WINDIR", QString::fromStdString(windows.Path().string()));
    variables.insert("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime directory; without one it says so on stderr.
    variables.insert("XDG_RUNTIME_DIR", QString::fromStdString(windows.Path().string()));
    for (const auto& [name, value] : environment) {
        if (value.empty())
            variables.remove(QString::fromStdString(name));
        else
            variables.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.setProcessEnvironment(variables);
    process.start(QString::fromStdString((fs::path(ORIEL_BIN) / "ide").string()), list);
    IdeRun run;
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << "ide did not finish";
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

} // namespace oriel::ide::test
