// The installer: with no arguments the dialog INSTALL, with --target DIR the same
// installation without a dialog.
#include "install/display_check.h"
#include "install/ide_check.h"
#include "install/install_dialog.h"
#include "install/install_options.h"
#include "install/program_directory.h"
#include "install/unattended.h"
#include "platform/argument_reader.h"
#include "platform/front_end.h"
#include "platform/interactive_driver.h"
#include "platform/signal_cleanup.h"

#include <QApplication>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Names the program both in the version line and in usage errors.
constexpr const char* Program = "install";

// The one option the command line may hold; nothing without arguments, and nothing, with
// the reason in error, when the command line cannot be used.
std::optional<oriel::Argument> ReadCommandLine(int argc, char** argv, std::string& error) {
    oriel::ArgumentReader reader(oriel::install::Options, argc, argv);
    const std::optional<oriel::Argument> option = reader.Next();
    error = reader.Error();
    if (!option)
        return std::nullopt;
    if (!option->option)
        error = "unexpected argument " + std::string(option->spelling);
    else if (!reader.Remaining().empty())
        error = option->option->id == oriel::install::Target
                    ? std::string("one argument too many: ") + reader.Remaining()[0]
                    : oriel::ArgumentReader::Unknown(option->word);
    return error.empty() ? option : std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    oriel::RemoveTemporaryFilesOnSignals(oriel::FileSizeLimit::FailsTheWrite);
    std::string error;
    const std::optional<oriel::Argument> option = ReadCommandLine(argc, argv, error);
    if (!error.empty())
        return oriel::ReportUsageError(oriel::install::Options, error);
    if (option && option->option->id == oriel::install::Help)
        return oriel::PrintHelp(oriel::install::Options);
    if (option && option->option->id == oriel::install::Version)
        return oriel::PrintVersion(Program);
    if (option)
        return oriel::RunUnattended(option->value, oriel::ProgramDirectory(), std::cerr);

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
