// The installer: with no arguments the dialog INSTALL, with --target DIR the same
// installation without a dialog.
#include "install/display_check.h"
#include "install/ide_check.h"
#include "install/install_dialog.h"
#include "install/program_directory.h"
#include "install/unattended.h"
#include "platform/interactive_driver.h"
#include "platform/signal_cleanup.h"

#include <QApplication>
#include <cstring>
#include <iostream>

namespace {

constexpr const char* Usage =
    "Usage: install [--target DIR]\n"
    "Without arguments the installer asks for the target directory in its dialog;\n"
    "with --target it installs into DIR without a dialog, its messages on stderr,\n"
    "and exits with 0 when the library was installed.\n";

} // namespace

int main(int argc, char** argv) {
    oriel::RemoveTemporaryFilesOnSignals();
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << Usage;
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--target") == 0)
        return oriel::RunUnattended(argv[2], oriel::ProgramDirectory(), std::cerr);
    if (argc != 1) {
        std::cerr << Usage;
        return 2;
    }

    // Qt aborts when it finds no display; say what to do instead.
    if (!oriel::DisplayAvailable()) {
        std::cerr << "install: no display available; use install --target DIR to install "
                     "without the dialog\n";
        return 1;
    }
    QApplication application(argc, argv);
    oriel::UseInteractiveDriver();
    QApplication::setApplicationName(QStringLiteral("Install"));
    QApplication::setApplicationDisplayName(QStringLiteral("Install"));
    if (oriel::RefuseWhileIdeRuns())
        return 1;
    oriel::TInstallDialog dialog(oriel::ProgramDirectory());
    dialog.ShowModal();
    const auto outcome = dialog.Outcome();
    return !outcome || *outcome == oriel::InstallOutcome::Installed ? 0 : 1;
}
