// The installer: with no arguments the dialog INSTALL, with --target DIR the same
// installation without a dialog.
#include "install/display_check.h"
#include "install/ide_check.h"
#include "install/install_dialog.h"
#include "install/program_directory.h"
#include "install/unattended.h"
#include "platform/front_end.h"
#include "platform/interactive_driver.h"
#include "platform/signal_cleanup.h"

#include <QApplication>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// Names the program both in the version line and in usage errors.
constexpr const char* Program = "install";

// Kept apart from Help because a usage error passes on this line alone, while --help prints both;
// the newline that opens Help leaves a blank line between them.
constexpr const char* Usage = "usage: install [--target DIR]\n";

constexpr const char* Help =
    "\n"
    "Without arguments the installer asks for the target directory in its dialog.\n"
    "  --target DIR  installs into DIR without a dialog, its messages on stderr\n"
    "  -h, --help    prints this help\n"
    "  --version     prints the version\n"
    "Exit status: 0 installed, 1 not installed, 2 usage error.\n";

// Why the command line cannot be used; empty when it can.
std::string UsageError(int argc, char** argv) {
    // Two shapes pass: no arguments, or --target with exactly one word after it. That word is not
    // looked at here, so even an empty directory name counts as usable.
    if (argc == 1 || (argc == 3 && std::strcmp(argv[1], "--target") == 0))
        return {};
    // Here --target has either nothing after it (argc 2) or at least two words (argc 4 or more),
    // so argv[3] exists whenever it is read.
    if (std::strcmp(argv[1], "--target") == 0)
        return argc == 2 ? "--target needs a directory"
                         : std::string("one argument too many: ") + argv[3];
    // An empty first argument is fine here: its first character is the terminating zero, so it is
    // reported as an unexpected argument.
    return argv[1][0] == '-' ? std::string("unknown option ") + argv[1]
                             : std::string("unexpected argument ") + argv[1];
}

} // namespace

int main(int argc, char** argv) {
    // Called before either way of installing starts, so it precedes the creation of any temporary
    // library file.
    oriel::RemoveTemporaryFilesOnSignals();
    // Help and version count only as the sole argument; "install --help x" goes on to UsageError
    // and is reported as an unknown option.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << Usage << Help;
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << oriel::VersionLine(Program) << '\n';
        return 0;
    }
    // Once this check is passed argc is 1 or 3, and 3 means that argv[2] is the directory given to
    // --target.
    if (const std::string error = UsageError(argc, argv); !error.empty())
        return oriel::ReportUsageError(Program, error, Usage);
    // Taken before the display check and before QApplication exists, so an installation with
    // --target needs no display.
    if (argc == 3)
        return oriel::RunUnattended(argv[2], oriel::ProgramDirectory(), std::cerr);

    // Qt aborts when it finds no display; say what to do instead.
    if (!oriel::DisplayAvailable()) {
        std::cerr << "install: no display available; use install --target DIR to install "
                     "without the dialog\n";
        return 1;
    }
    // Must exist before any widget does. It is declared before the dialog and therefore destroyed
    // after it.
    QApplication application(argc, argv);
    oriel::UseInteractiveDriver();
    QApplication::setApplicationName(QStringLiteral("Install"));
    QApplication::setApplicationDisplayName(QStringLiteral("Install"));
    // The driver is put in force before this check, the same order that RunUnattended keeps for
    // the console.
    if (oriel::RefuseWhileIdeRuns())
        return 1;
    oriel::TInstallDialog dialog(oriel::ProgramDirectory());
    dialog.ShowModal();
    const auto outcome = dialog.Outcome();
    // The conditional applies to the whole "||" expression: no outcome at all gives 0, as
    // Installed does, and every other outcome gives 1. Testing for the missing outcome first also
    // keeps the dereference valid.
    return !outcome || *outcome == oriel::InstallOutcome::Installed ? 0 : 1;
}
