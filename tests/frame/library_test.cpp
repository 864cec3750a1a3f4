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
#include "tools/project_info_run.h"
#include "tools/resource_monitor_run.h"
#include "tools/sys_info_run.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace oriel::test {
namespace {

// Drives the library's load step, its exit step and DoneExperts, the termination procedure. The
// tests queue work with AtShutdown or KeepLoadedExpertLibrary, call DoneExperts and compare a log
// of what ran with the expected order. That order comes from each step's stage and not from when
// it was added. An exception in one step is reported to the host in ToolServices, and the
// remaining steps still run. The fixture has already initialised the library before each test, so
// tests of the load step call ExitLibrary first.
class LibraryTest : public FrameTest {};

TEST_F(LibraryTest, HelpFileIsTheLibraryFileWithExtensionHlp) {
    // In the last case the only dot belongs to the directory v1.2. The extension must be appended
    // to ORIEL there, where a plain search for the last dot would give /opt/v1.HLP.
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

    // TearDown calls ExitLibrary again after this, so the exit step has to bear being run twice.
    ExitLibrary();
    EXPECT_EQ(Settings(), nullptr);
}

TEST_F(LibraryTest, SettingsThatCannotBeOpenedStayEmptyAndTheErrorGoesThroughTheHandler) {
    // A Windows directory on a drive that does not exist.
    const CurrentDirectory current(windows_.path().toLocal8Bit().toStdString());
    environment_.Set("WINDIR", "Q:\\WINDOWS");
    DriveTable::Remove('Q');

    // The fixture left settings open on its own directory. Without closing them first, the null
    // check below would say nothing about the failed open.
    ExitLibrary();
    InitialiseLibrary(); // no services: the error is dropped
    EXPECT_EQ(Settings(), nullptr);

    TestHost host;
    ToolServices = &host;
    // The same failure with services present. Settings stay null as before, but now exactly one
    // error arrives, and it names the file.
    InitialiseLibrary();
    EXPECT_EQ(Settings(), nullptr);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("DELPHI.INI"), std::string::npos);
}

// A window that logs its close request (which it declines) and its end.
class LoggingWindow : public QWidget {
public:
    // The log is held by reference and written to by the destructor, so it must outlive the
    // window.
    LoggingWindow(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    ~LoggingWindow() override { log_.push_back(name_ + " freed"); }

protected:
    void closeEvent(QCloseEvent* event) override {
        log_.push_back(name_ + " asked to close");
        // With the request ignored, close() leaves the window alive, and the later "freed" entry
        // can only come from the delete.
        event->ignore();
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// The two procedures below are plain functions with nothing captured, so their log lives at
// namespace scope. The test that uses it clears it first.
std::vector<std::string> TerminationLog;
void FirstLibraryDone() {
    TerminationLog.push_back("first library done");
}
void SecondLibraryDone() {
    TerminationLog.push_back("second library done");
    // Thrown after the entry is logged, to show that the first library is still terminated when
    // the second one fails.
    throw Exception("second library failed");
}

// A modeless window as the tools keep one: it adds its own step at its stage.
void KeepModelessWindow(const ShutdownStage& stage, QWidget*& window, bool askToClose) {
    // The caller's pointer is captured by reference, so that variable must still exist when
    // DoneExperts runs. The step sets it to null before the delete, which lets the test see that
    // the window was taken down.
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
    // The library must not be loaded yet, or the same check after DoneExperts could not show that
    // both loads were released.
    ASSERT_EQ(GetModuleHandle(library), nullptr);
    // Added in the order a user might open them, not the order they are taken down in.
    LoadedExpertLibrary* first = KeepLoadedExpertLibrary(LoadLibrary(library));
    KeepModelessWindow(ProjectInfoWindowStage, projectInfo, false);
    LoadedExpertLibrary* second = KeepLoadedExpertLibrary(LoadLibrary(library));
    KeepModelessWindow(ResourceMonitorStage, resourceMonitor, true);
    KeepModelessWindow(SysInfoStage, sysInfoWindow, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->module, nullptr);
    first->terminate = FirstLibraryDone;
    second->terminate = SecondLibraryDone;
    EXPECT_EQ(LoadedExpertLibraryCount, 2);

    TestHost host;
    ToolServices = &host;
    DoneExperts();

    // Stages run as SysInfo, resource monitor, project info, libraries, whatever the order of
    // adding. Within the libraries' stage the second goes before the first. Only the resource
    // monitor was kept with askToClose, so three windows and two libraries give six entries.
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

// The experts' own windows, opened in another order, go down in the termination's: each run
// adds its window's step at its own stage, and the resource monitor saves its colour first.
TEST_F(LibraryTest, DoneExpertsTakesTheExpertsOwnWindowsDownInOrder) {
    TestHost host;
    ToolServices = &host;
    RunProjectInfoExpert();
    RunResourceMonitorExpert();
    RunSysInfoExpert();

    std::vector<std::string> log;
    // The runs hand back no pointers, so each window is looked up by object name among the
    // application's widgets.
    for (const char* name : {"InformationForm", "ResourceMonitorForm", "SysInfoForm"}) {
        const QWidgetList widgets = QApplication::allWidgets();
        const auto window = std::find_if(widgets.begin(), widgets.end(), [name](QWidget* widget) {
            return widget->objectName() == QLatin1String(name);
        });
        ASSERT_NE(window, widgets.end()) << name;
        QObject::connect(*window, &QObject::destroyed, [&log, name] {
            // The default of -1 stands for a missing key, so any other value means the colour had
            // been written by the time this window was destroyed.
            const bool colourSaved = Settings()->ReadInteger("Oriel", "ResMon.Colour", -1) != -1;
            log.push_back(std::string(name) + (colourSaved ? " freed, colour saved" : " freed"));
        });
    }
    DoneExperts();
    // SysInfoForm goes before the resource monitor saves its colour, so its entry lacks the
    // suffix. InformationForm goes after it and therefore carries the suffix too.
    EXPECT_EQ(log, (std::vector<std::string>{"SysInfoForm freed",
                                             "ResourceMonitorForm freed, colour saved",
                                             "InformationForm freed, colour saved"}));
    EXPECT_EQ(ProjectInfoWindow(), nullptr);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(LibraryTest, EachShutdownStepRunsInItsOwnHandler) {
    std::vector<std::string> log;
    // Added in the reverse of the expected order. One later step throws the library's Exception
    // and the other a std::runtime_error, and both messages must reach the host.
    AtShutdown(ExpertLibrariesStage, [&log] { log.push_back("library"); });
    AtShutdown(SysInfoStage, [&log] {
        log.push_back("SysInfo window");
        throw Exception("SysInfo window gone");
    });
    AtShutdown(ResourceMonitorStage, [&log] {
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

// A stage the termination does not name loses nothing: its steps run after the named ones.
// Steps added while the list runs run in the same pass, at their stage's place.
TEST_F(LibraryTest, StagesOutsideTheOrderRunLastAndLateStepsInTheSamePass) {
    const ShutdownStage unnamed;
    std::vector<std::string> log;
    AtShutdown(unnamed, [&log] { log.push_back("unnamed stage"); });
    AtShutdown(ExpertLibrariesStage, [&log] {
        log.push_back("library");
        // SysInfo's place comes before the libraries', but this step only exists once the library
        // step is running. It therefore runs next, still ahead of the unnamed stage.
        AtShutdown(SysInfoStage, [&log] { log.push_back("added by the library"); });
    });
    AtShutdown(ProjectInfoWindowStage, [&log] { log.push_back("project info"); });
    DoneExperts();
    EXPECT_EQ(log, (std::vector<std::string>{"project info", "library", "added by the library",
                                             "unnamed stage"}));
    DoneExperts();
    // Still four entries, since steps that have run are dropped from the list and do not run
    // again.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(LibraryTest, ATableOfFortyTwoLoadedLibrariesTakesNoMore) {
    const ShortString library = ORIEL_BIN "/ORIEL.DLL";
    // The same file is loaded each time, so every entry holds one more load of a single module.
    for (int n = 0; n < MaxLoadedExpertLibraries; ++n)
        ASSERT_NE(KeepLoadedExpertLibrary(LoadLibrary(library)), nullptr);
    const HMODULE oneTooMany = LoadLibrary(library);
    EXPECT_EQ(KeepLoadedExpertLibrary(oneTooMany), nullptr);
    // A null result means the table did not take the handle, so the test still has to free it.
    // Otherwise the module would stay loaded and the last check would fail.
    FreeLibrary(oneTooMany);
    DoneExperts();
    EXPECT_EQ(LoadedExpertLibraryCount, 0);
    EXPECT_EQ(GetModuleHandle(library), nullptr);
}

} // namespace
} // namespace oriel::test
