// The library's load and exit steps and its termination procedure.
#include "frame_fixture.h"

#include "frame/done_experts.h"
#include "host/library_state.h"
#include "host/shutdown_list.h"
#include "platform/application.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "platform/modules.h"
#include "support/current_directory.h"
#include "support/test_host.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace oriel::test {
namespace {

class LibraryTest : public FrameTest {};

TEST_F(LibraryTest, HelpFileIsTheLibraryFileWithExtensionHlp) {
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\TOOLS\\ORIEL.DLL", "D:\\TOOLS\\ORIEL.HLP"},
        {"C:\\ORIEL\\ORIEL.DLL", "C:\\ORIEL\\ORIEL.HLP"},
        {"/opt/oriel-1.03/ORIEL.DLL", "/opt/oriel-1.03/ORIEL.HLP"},
        {"/opt/v1.2/ORIEL", "/opt/v1.2/ORIEL.HLP"},
    };
    for (const auto& [library, help] : cases)
        EXPECT_EQ(HelpFileFor(library), help);
}

TEST_F(LibraryTest, InitialisationOpensDelphiIniAndNamesTheHelpFile) {
    ASSERT_NE(Settings(), nullptr);
    EXPECT_EQ(Settings()->FileName(), windows_.filePath("DELPHI.INI").toStdString());
    // Linked into this program, the library's file is the program's.
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    EXPECT_EQ(Application().HelpFile, ChangeFileExt(program, ".HLP"));

    ExitLibrary();
    EXPECT_EQ(Settings(), nullptr);
}

TEST_F(LibraryTest, SettingsThatCannotBeOpenedStayEmptyAndTheErrorGoesThroughTheHandler) {
    // A Windows directory on a drive that does not exist.
    const CurrentDirectory current(windows_.path().toLocal8Bit().toStdString());
    environment_.Set("WINDIR", "Q:\\WINDOWS");
    DriveTable::Remove('Q');

    ExitLibrary();
    InitialiseLibrary(); // no services: the error is dropped
    EXPECT_EQ(Settings(), nullptr);

    TestHost host;
    ToolServices = &host;
    InitialiseLibrary();
    EXPECT_EQ(Settings(), nullptr);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("DELPHI.INI"), std::string::npos);
}

// A window that logs its close request (which it declines) and its end.
class LoggingWindow : public QWidget {
public:
    LoggingWindow(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    ~LoggingWindow() override { log_.push_back(name_ + " freed"); }

protected:
    void closeEvent(QCloseEvent* event) override {
        log_.push_back(name_ + " asked to close");
        event->ignore();
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

std::vector<std::string> TerminationLog;
void FirstLibraryDone() {
    TerminationLog.push_back("first library done");
}
void SecondLibraryDone() {
    TerminationLog.push_back("second library done");
    throw Exception("second library failed");
}

// A modeless window as the tools keep one: it adds its own step to the shutdown list.
void KeepModelessWindow(ShutdownStage stage, QWidget*& window, bool askToClose) {
    AtShutdown(stage, [&window, askToClose] {
        if (askToClose)
            window->close();
        delete std::exchange(window, nullptr);
    });
}

TEST_F(LibraryTest, DoneExpertsFreesTheWindowsAndUnloadsLibrariesLastLoadedFirst) {
    TerminationLog.clear();
    QWidget* projectInfo = new LoggingWindow("project info", TerminationLog);
    QWidget* resourceMonitor = new LoggingWindow("resource monitor", TerminationLog);
    QWidget* sysInfoWindow = new LoggingWindow("SysInfo window", TerminationLog);

    const ShortString library = ORIEL_BIN "/ORIEL.DLL";
    ASSERT_EQ(GetModuleHandle(library), nullptr);
    // Added in the order a user might open them, not the order they are taken down in.
    LoadedExpertLibrary* first = KeepLoadedExpertLibrary(LoadLibrary(library));
    KeepModelessWindow(ShutdownStage::ProjectInfoWindow, projectInfo, false);
    LoadedExpertLibrary* second = KeepLoadedExpertLibrary(LoadLibrary(library));
    KeepModelessWindow(ShutdownStage::ResourceMonitor, resourceMonitor, true);
    KeepModelessWindow(ShutdownStage::SysInfo, sysInfoWindow, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->module, nullptr);
    first->terminate = FirstLibraryDone;
    second->terminate = SecondLibraryDone;
    EXPECT_EQ(LoadedExpertLibraryCount, 2);

    TestHost host;
    ToolServices = &host;
    DoneExperts();

    EXPECT_EQ(TerminationLog,
              (std::vector<std::string>{"SysInfo window freed", "resource monitor asked to close",
                                        "resource monitor freed", "project info freed",
                                        "second library done", "first library done"}));
    EXPECT_EQ(host.errors, std::vector<std::string>{"second library failed"});
    EXPECT_EQ(sysInfoWindow, nullptr);
    EXPECT_EQ(resourceMonitor, nullptr);
    EXPECT_EQ(projectInfo, nullptr);
    EXPECT_EQ(LoadedExpertLibraryCount, 0);
    EXPECT_EQ(GetModuleHandle(library), nullptr);

    DoneExperts(); // nothing left: nothing happens
    EXPECT_EQ(TerminationLog.size(), 6u);
}

TEST_F(LibraryTest, EachShutdownStepRunsInItsOwnHandler) {
    std::vector<std::string> log;
    AtShutdown(ShutdownStage::ExpertLibraries, [&log] { log.push_back("library"); });
    AtShutdown(ShutdownStage::SysInfo, [&log] {
        log.push_back("SysInfo window");
        throw Exception("SysInfo window gone");
    });
    AtShutdown(ShutdownStage::ResourceMonitor, [&log] {
        log.push_back("resource monitor");
        throw std::runtime_error("resource monitor gone");
    });
    TestHost host;
    ToolServices = &host;
    DoneExperts();
    EXPECT_EQ(log, (std::vector<std::string>{"SysInfo window", "resource monitor", "library"}));
    EXPECT_EQ(host.errors,
              (std::vector<std::string>{"SysInfo window gone", "resource monitor gone"}));
}

TEST_F(LibraryTest, ATableOfFortyTwoLoadedLibrariesTakesNoMore) {
    const ShortString library = ORIEL_BIN "/ORIEL.DLL";
    for (int n = 0; n < MaxLoadedExpertLibraries; ++n)
        ASSERT_NE(KeepLoadedExpertLibrary(LoadLibrary(library)), nullptr);
    const HMODULE oneTooMany = LoadLibrary(library);
    EXPECT_EQ(KeepLoadedExpertLibrary(oneTooMany), nullptr);
    FreeLibrary(oneTooMany);
    DoneExperts();
    EXPECT_EQ(LoadedExpertLibraryCount, 0);
    EXPECT_EQ(GetModuleHandle(library), nullptr);
}

} // namespace
} // namespace oriel::test
