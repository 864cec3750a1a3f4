// The library's load and exit steps and its termination procedure.
#include "frame_fixture.h"

#include "frame/done_experts.h"
#include "platform/application.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "platform/modules.h"
#include "support/current_directory.h"
#include "support/test_host.h"
#include "tools/sys_info_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <string>
#include <vector>

namespace oriel::test {
namespace {

// Checks what loading, leaving and terminating the library do to its global state. The fixture has
// already initialised the library on a fresh DELPHI.INI when a test starts, so a test that wants a
// different start calls ExitLibrary first. The termination test fills the window pointers and the
// library table itself, then reads the order of events from one shared log. ExitLibrary runs again
// in the fixture's teardown, so it has to bear being called twice.
class LibraryTest : public FrameTest {};

TEST_F(LibraryTest, HelpFileIsTheLibraryFileWithExtensionHlp) {
    // The last two cases have dots in a directory name. Only a dot in the file name starts an
    // extension, so /opt/v1.2/ORIEL keeps v1.2 whole and gains .HLP at the end.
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

    // Drops the settings that the fixture opened on the good directory, so that the null checks
    // below speak for the failed opening alone.
    ExitLibrary();
    InitialiseLibrary(); // no services: the error is dropped
    EXPECT_EQ(Settings(), nullptr);

    TestHost host;
    ToolServices = &host;
    InitialiseLibrary();
    EXPECT_EQ(Settings(), nullptr);
    // One error, not two: the failure that happened without services was not kept for later.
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
        // Declining shows that termination frees the window whatever it answers to the request.
        event->ignore();
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Global because a termination procedure is a plain function with no argument that could carry a
// log.
std::vector<std::string> TerminationLog;
void FirstLibraryDone() {
    TerminationLog.push_back("first library done");
}
void SecondLibraryDone() {
    // Logged before the throw, so the order of the calls can be read even though this one fails.
    TerminationLog.push_back("second library done");
    throw Exception("second library failed");
}

TEST_F(LibraryTest, DoneExpertsFreesTheWindowsAndUnloadsLibrariesLastLoadedFirst) {
    TerminationLog.clear();
    RunSysInfoExpert();
    ASSERT_NE(LocaleViewerWindow(), nullptr);
    QObject::connect(LocaleViewerWindow(), &QObject::destroyed,
                     [] { TerminationLog.push_back("locale viewer freed"); });
    ResourceMonitorWindow = new LoggingWindow("resource monitor", TerminationLog);
    ProjectInfoWindow = new LoggingWindow("project info", TerminationLog);

    const ShortString library = ORIEL_BIN "/ORIEL.DLL";
    ASSERT_EQ(GetModuleHandle(library), nullptr);
    // Both slots hold the same file, so the one GetModuleHandle check after DoneExperts covers the
    // pair. The library's own entry point is not entered here; the termination procedures are the
    // test's.
    LoadedExpertLibraries[0] = {LoadLibrary(library), FirstLibraryDone};
    LoadedExpertLibraries[1] = {LoadLibrary(library), SecondLibraryDone};
    LoadedExpertLibraryCount = 2;
    ASSERT_NE(LoadedExpertLibraries[0].module, nullptr);

    TestHost host;
    ToolServices = &host;
    DoneExperts();

    EXPECT_EQ(TerminationLog,
              (std::vector<std::string>{"locale viewer freed", "resource monitor asked to close",
                                        "resource monitor freed", "project info freed",
                                        "second library done", "first library done"}));
    // The exception from slot 1 is reported and slot 0 still gets its turn.
    EXPECT_EQ(host.errors, std::vector<std::string>{"second library failed"});
    EXPECT_EQ(LocaleViewerWindow(), nullptr);
    EXPECT_EQ(ResourceMonitorWindow, nullptr);
    EXPECT_EQ(ProjectInfoWindow, nullptr);
    EXPECT_EQ(LoadedExpertLibraryCount, 0);
    EXPECT_EQ(GetModuleHandle(library), nullptr);

    DoneExperts(); // nothing left: nothing happens
    EXPECT_EQ(TerminationLog.size(), 6u);
}

} // namespace
} // namespace oriel::test
