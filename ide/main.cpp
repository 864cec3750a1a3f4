// The IDE stand-in: loads the expert libraries named in DELPHI.INI and shows its window, or
// lists what they registered (--list), or plays a script on them (--script).
#include "ide/command_line.h"
#include "ide/console_driver.h"
#include "ide/expert_list.h"
#include "ide/experts_section.h"
#include "ide/help_viewer.h"
#include "ide/ide_host.h"
#include "ide/ide_options.h"
#include "ide/interactive_driver.h"
#include "ide/main_window.h"
#include "ide/platform_notes.h"
#include "ide/script_run.h"
#include "platform/application.h"
#include "platform/dos_file.h"
#include "platform/front_end.h"
#include "platform/ide_presence.h"
#include "platform/interactive_driver.h"
#include "platform/messages.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace oriel;
using namespace oriel::ide;

namespace {

void ReportOnStderr(const ShortString& message) {
    std::fprintf(stderr, "ide: %s\n", message.Str().c_str());
}

// Builds the viewer and the driver as locals, so help requests reach the viewer just while this
// function runs; both are gone when RunIde shuts the host down.
int RunWindow(IdeHost& host, MainWindow& window, QApplication& application,
              const std::string& project) {
    HelpViewer viewer(&window);
    // The lambda holds a reference to viewer, so the driver is declared after it and destroyed
    // before it.
    InteractiveDriver driver([&viewer](const ShortString& helpFile, int context) {
        viewer.ShowTopic(QString::fromLocal8Bit(helpFile.Str().c_str()), context);
    });
    // The count of skipped libraries is dropped here, since each one has already gone to an error
    // box.
    host.LoadExpertLibraries([](const ShortString& message) { ShowError(message); });
    if (const std::optional<std::string> note = NoExpertLibraryNote(host.InstalledLibraryTaken())) {
        std::fprintf(stderr, "ide: %s\n", note->c_str());
        window.ShowNote(QString::fromLocal8Bit(note->c_str()));
    }
    if (!project.empty())
        host.CurrentWorkspace().LoadProjectFrom(project);
    window.RebuildHelpMenu();
    window.show();
    // Closed comes only after the project was shut, so a refused close keeps the event loop
    // running.
    QObject::connect(&window, &MainWindow::Closed, &application, &QCoreApplication::quit);
    ExitOnQuitMessage();
    return application.exec();
}

// argc is a reference because QApplication keeps one to it for its whole life. The host is
// declared before the window that refers to it, and so outlives it.
int RunIde(const CommandLine& line, std::vector<ScriptCommand> script, int& argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Oriel IDE");
    UseInteractiveDriver();
    const IdePresence presence;
    IdeHost host;
    // Only the window keeps the recent projects; the modes without one leave them alone.
    MainWindow window(host, line.mode == CommandLine::Mode::Window ? IdeSettingsDirectory()
                                                                   : std::string());
    host.SetHostWindow(&window);
    Application().SetMainWindowHandle(HandleOfWindow(&window));

    int status = 0;
    if (line.mode == CommandLine::Mode::Window) {
        status = RunWindow(host, window, application, line.project);
        host.Shutdown();
    } else {
        ide::ConsoleDriver console(stderr);
        // The console driver is a local, so the previous driver is put back before this block
        // ends.
        UiDriver* previous = SetDriver(&console);
        const int skipped = host.LoadExpertLibraries(ReportOnStderr);
        if (line.mode == CommandLine::Mode::List)
            if (const std::optional<std::string> note =
                    NoExpertLibraryNote(host.InstalledLibraryTaken()))
                std::fprintf(stderr, "ide: %s\n", note->c_str());
        // No project on the command line counts as opened; one that fails to open gives status 1,
        // and neither list nor script runs.
        const bool opened =
            line.project.empty() || host.CurrentWorkspace().LoadProjectFrom(line.project);
        if (!opened) {
            status = 1;
        } else if (line.mode == CommandLine::Mode::List) {
            PrintExpertList(host, stdout);
            status = skipped > 0 ? 1 : 0;
        } else {
            ScriptRun run(host, std::move(script), stdout);
            status = run.Run(stderr);
            // A script's own failure status stands; an unreadable DELPHI.INI only turns a 0 into
            // 1. Skipped libraries do not change a script's status, though they do change that of
            // --list.
            if (status == 0 && host.ProfileUnreadable())
                status = 1;
        }
        // The libraries end while no one watches either: what they say then goes to stderr.
        host.Shutdown();
        SetDriver(previous);
    }
    return status;
}

} // namespace

// Usage errors, help and version are answered before any QApplication exists.
int main(int argc, char** argv) {
    CommandLine line = ParseCommandLine(argc, argv);
    if (!line.error.empty())
        return ReportUsageError(ide::Options, line.error);
    if (line.mode == CommandLine::Mode::Usage)
        return PrintHelp(ide::Options);
    if (line.mode == CommandLine::Mode::Version)
        return PrintVersion(ide::Options.program);
    // The mode is changed before the test below, so the fallback list also runs offscreen.
    if (line.mode == CommandLine::Mode::Window && !DisplayAvailable()) {
        std::fputs("ide: no display available; listing the experts instead (ide --list)\n", stderr);
        line.mode = CommandLine::Mode::List;
    }
    // Without a window the IDE draws offscreen, whatever display there is.
    if (line.mode != CommandLine::Mode::Window) {
        // Qt reads this variable when QApplication is built in RunIde, so it has to be set by now;
        // a value from the caller's environment is kept.
        if (!std::getenv("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        DropPlatformPluginNotes();
    }

    std::vector<ScriptCommand> script;
    if (line.mode == CommandLine::Mode::Script) {
        // The script is read and parsed before any library is loaded: an unreadable file ends with
        // 1, a mistake in the script with its line number and 2.
        try {
            script = ParseScript(ReadWholeFile(line.script));
        } catch (const EInOutError& e) {
            std::fprintf(stderr, "ide: cannot read the script: %s\n", e.what());
            return 1;
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "script: %d: %s\n", e.Line(), e.what());
            return 2;
        }
    }

    // What the IDE itself cannot handle ends it with a message, never with an abort.
    try {
        return RunIde(line, std::move(script), argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ide: %s\n", e.what());
        return 1;
    }
}
