// tessel: converts the C header of a DLL into a Pascal import unit from the command line,
// with the names the converter dialog would derive unless options give others.
//
//   tessel [--dll NAME] [--unit FILE] [--implicit|--explicit] [--type C=PASCAL]... [--yes] HEADER
//
// tessel --modern (tessel_modern.cpp) converts the headers of today's C libraries instead.
//
// The exit status is the converter's result code (5 for a temporary file not created, 2 being
// the usage error); success prints the unit's path.
#include "tessel_modern.h"
#include "tessel_options.h"

#include "header_converter/conversion_names.h"
#include "header_converter/convert_header.h"
#include "header_converter/definition_spellings.h"
#include "header_converter/text_streams.h"
#include "header_converter/type_map.h"
#include "platform/argument_reader.h"
#include "platform/console_driver.h"
#include "platform/dos_path.h"
#include "platform/front_end.h"
#include "platform/locale_settings.h"
#include "platform/short_string.h"
#include "platform/signal_cleanup.h"
#include "platform/ui_driver.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The converter's result codes are the exit status, but for a temporary file that cannot be
// created: 2 is every front end's usage error.
constexpr int ExitTempFileNotCreated = 5;

constexpr const char* Program = "tessel";

void PrintError(std::string_view text) {
    oriel::ReportError(Program, text);
}

// Answers what the converter asks without ever blocking: the overwrite question is put to
// the user only on a terminal, and answered by --yes or refused otherwise; every other
// message is an error line.
class TesselDriver : public oriel::ConsoleDriver {
public:
    explicit TesselDriver(bool assumeYes) : assumeYes_(assumeYes) {}

    int MessageDlg(const oriel::ShortString& text, oriel::TMsgDlgType type,
                   oriel::TMsgDlgButtons buttons, const oriel::ShortString& caption) override {
        if (buttons != oriel::TMsgDlgButtons::YesNo)
            return ConsoleDriver::MessageDlg(text, type, buttons, caption);
        if (assumeYes_)
            return oriel::mrYes;
        if (!isatty(STDIN_FILENO))
            return oriel::mrNo;
        std::fprintf(stderr, "%.*s [y/N] ", text.Length(), text.Data());
        std::fflush(stderr);
        char answer[16] = {};
        if (!std::fgets(answer, sizeof answer, stdin))
            return oriel::mrNo;
        return answer[0] == 'y' || answer[0] == 'Y' ? oriel::mrYes : oriel::mrNo;
    }

private:
    void Say(const oriel::ShortString& text) override { PrintError(text.View()); }

    bool assumeYes_;
};

struct TypeRow {
    oriel::ShortString cName;
    oriel::ShortString pascalName;
};

struct Options {
    std::optional<std::string> dll;
    std::optional<std::string> unit;
    bool explicitUnit = false;
    bool assumeYes = false;
    bool help = false;
    bool version = false;
    std::string usageError; // why the command line cannot be used
    std::vector<TypeRow> types;
    std::vector<std::string> headers;
};

bool FitsText(std::string_view what, std::string_view value, Options& options) {
    if (value.size() <= oriel::ShortString::MaxLength)
        return true;
    options.usageError = std::string(what) + " longer than 255 characters: " + std::string(value);
    return false;
}

// The option's meaning in options; false, with the reason in options.usageError, when it
// cannot be used.
bool ApplyOption(const oriel::Argument& argument, Options& options) {
    switch (argument.option->id) {
    case oriel::tessel::Dll:
        options.dll = argument.value;
        break;
    case oriel::tessel::Unit:
        options.unit = argument.value;
        break;
    case oriel::tessel::Type: {
        const std::string_view row = argument.value;
        const std::size_t equals = row.find('=');
        // Both sides are needed: an empty Pascal type would be written as a blank type.
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == row.size()) {
            options.usageError =
                "--type needs a C type and a Pascal type (C=PASCAL), not " + std::string(row);
            return false;
        }
        options.types.push_back({oriel::UpperCase(oriel::ShortString(row.substr(0, equals))),
                                 oriel::ShortString(row.substr(equals + 1))});
        break;
    }
    case oriel::tessel::Explicit:
        options.explicitUnit = true;
        break;
    case oriel::tessel::Implicit:
        options.explicitUnit = false;
        break;
    case oriel::tessel::Yes:
        options.assumeYes = true;
        break;
    case oriel::tessel::Help:
        options.help = true;
        break;
    case oriel::tessel::Version:
        options.version = true;
        break;
    }
    return true;
}

// False, with the reason in options.usageError, when the arguments cannot be used.
bool ParseArguments(int argc, char** argv, Options& options) {
    oriel::ArgumentReader reader(oriel::tessel::Options, argc, argv);
    while (const std::optional<oriel::Argument> argument = reader.Next()) {
        if (!argument->option)
            options.headers.emplace_back(argument->spelling);
        else if (!ApplyOption(*argument, options))
            return false;
    }
    if (!reader.Error().empty()) {
        options.usageError = reader.Error();
        return false;
    }
    if (options.help || options.version)
        return true;
    if (options.headers.size() != 1) {
        options.usageError = options.headers.empty()
                                 ? "no header file given"
                                 : "one header file at a time, not also " + options.headers[1];
        return false;
    }
    if (!FitsText("the header path", options.headers[0], options) ||
        (options.dll && !FitsText("--dll", *options.dll, options)) ||
        (options.unit && !FitsText("--unit", *options.unit, options)))
        return false;
    if (options.unit &&
        oriel::ExtractFileName(*options.unit) != oriel::ShortString(*options.unit)) {
        options.usageError =
            "--unit takes a file name (the unit is written beside the header), not " +
            *options.unit;
        return false;
    }
    // The unit and the library are named by what comes before the first ".".
    if (options.unit && oriel::FileBaseName(oriel::ShortString(*options.unit)).Empty()) {
        options.usageError = "--unit needs a file name with a name before its extension, not \"" +
                             *options.unit + "\"";
        return false;
    }
    if (options.dll && oriel::FileBaseName(oriel::ShortString(*options.dll)).Empty()) {
        options.usageError =
            "--dll needs a name before its extension, not \"" + *options.dll + "\"";
        return false;
    }
    return true;
}

// The header as the user typed it, for messages. The converter reads BASE.H beside it whatever
// extension was typed; when that is another file than the typed one, it is named too, spelt as
// typed: "api.hpp (read as api.h)".
std::string HeaderAsTyped(const std::string& typed) {
    const oriel::ShortString text(typed);
    const oriel::ShortString base = oriel::FileBaseName(text);
    const bool upper = oriel::UpperCase(base) == base;
    const oriel::ShortString read = oriel::ExtractFilePath(text) + base + (upper ? ".H" : ".h");
    if (oriel::SameText(read, text))
        return typed;
    return typed + " (read as " + read.Str() + ")";
}

// A header that is there but cannot be read as a file is named with the reason, before the
// conversion would block on a pipe or a device or fail without saying why.
bool HeaderReadable(const std::string& typed, const oriel::ShortString& headerFile) {
    const std::string native = oriel::NativePath(headerFile.View());
    struct stat info {};
    if (native.empty())
        return true; // the converter's own message follows
    if (::stat(native.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        oriel::ReportFileError(Program, HeaderAsTyped(typed), std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        oriel::ReportFileError(Program, HeaderAsTyped(typed), "not a regular file");
        return false;
    }
    return true;
}

// Each cut line of the header on standard error, the first few by number.
void ReportCutLines(const std::string& header, const std::vector<int>& cutLines) {
    constexpr std::size_t Shown = 20;
    for (std::size_t i = 0; i < cutLines.size() && i < Shown; ++i)
        PrintError(header + ":" + std::to_string(cutLines[i]) +
                   ": line longer than 255 characters was cut");
    if (cutLines.size() > Shown)
        PrintError(header + ": " + std::to_string(cutLines.size() - Shown) +
                   " more lines longer than 255 characters were cut");
}

// Sets the row whose C name equals the given one, else the first free row.
bool ApplyTypeRow(const TypeRow& row) {
    oriel::TTypeMap& map = oriel::TypeMap();
    int index = map.Find(oriel::Copy(row.cName, 1, oriel::TypeNameMaxLength));
    if (index == 0)
        index = map.FirstFreeRow();
    if (index == 0) {
        oriel::ReportUsageError(oriel::tessel::Options,
                                "no free row left in the type table for --type " + row.cName.Str() +
                                    "=" + row.pascalName.Str());
        return false;
    }
    map.SetRow(index, row.cName, row.pascalName);
    return true;
}

// SOURCE_DATE_EPOCH (seconds since 1970, UTC) fixes the banner's date and time.
bool InstallSourceDateClock() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch || !*epoch)
        return true;
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end != '\0' || seconds < 0) {
        oriel::ReportUsageError(oriel::tessel::Options,
                                std::string("SOURCE_DATE_EPOCH is not a number of seconds: ") +
                                    epoch);
        return false;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (!gmtime_r(&time, &utc)) {
        oriel::ReportUsageError(oriel::tessel::Options,
                                std::string("SOURCE_DATE_EPOCH is out of range: ") + epoch);
        return false;
    }
    oriel::DateTime fixed;
    fixed.Year = utc.tm_year + 1900;
    fixed.Month = utc.tm_mon + 1;
    fixed.Day = utc.tm_mday;
    fixed.Hour = utc.tm_hour;
    fixed.Minute = utc.tm_min;
    fixed.Second = utc.tm_sec;
    oriel::SetClock([fixed] { return fixed; });
    return true;
}

// Each routine that the definition file lists only in another letter case than upper, which
// the unit binds by name since ordinals are looked up in upper case.
void ReportOtherCaseListings(const oriel::ConversionNames& names,
                             const std::vector<oriel::ShortString>& boundByName) {
    if (boundByName.empty())
        return;
    try {
        oriel::TextReader reader(names.DefinitionFile().View());
        oriel::FileLineSource lines(reader);
        const std::string definition = oriel::ExtractFileName(names.DefinitionFile()).Str();
        for (const oriel::OtherCaseListing& listing : oriel::ListedInOtherCase(lines, boundByName))
            PrintError(listing.routine.Str() + ": listed as \"" + listing.listedAs.Str() +
                       "\" in " + definition +
                       "; the lookup needs upper case, so it is bound by name");
    } catch (const oriel::EInOutError&) {
        // The definition file went away after the conversion read it: nothing to tell.
    }
}

std::string WithReason(const std::string& message, const std::string& reason) {
    return reason.empty() ? message : message + " (" + reason + ")";
}

int Convert(const Options& options) {
    const oriel::ShortString header(options.headers[0]);
    // The names the dialog derives from the header, and the DLL base cut before its first ".".
    const oriel::ShortString dll = options.dll ? oriel::UpperCase(oriel::ShortString(*options.dll))
                                               : oriel::DllNameForHeader(header);
    const oriel::ShortString unit = options.unit
                                        ? oriel::UpperCase(oriel::ShortString(*options.unit))
                                        : oriel::UnitNameForHeader(header);
    const oriel::ShortString dllBase = oriel::FileBaseName(dll);

    const oriel::ConversionNames names = oriel::DeriveConversionNames(header, unit, dllBase);
    if (!HeaderReadable(options.headers[0], names.HeaderFile()))
        return oriel::crHeaderNotOpened;
    const oriel::ConversionOutcome outcome =
        oriel::ConvertHeader(header, unit, dllBase, options.explicitUnit);
    ReportCutLines(options.headers[0], outcome.cutLines);
    const oriel::ShortString unitFile = names.UnitFile();
    switch (outcome.code) {
    case oriel::crDone:
        std::printf("%s\n", oriel::NativePath(unitFile.View()).c_str());
        ReportOtherCaseListings(names, outcome.boundByName);
        return oriel::crDone;
    case oriel::crOverwriteDeclined:
        oriel::ReportFileError(Program, unitFile.View(),
                               "Import unit exists, not overwritten (--yes replaces it)");
        return oriel::crOverwriteDeclined;
    case oriel::crUnitNotWritten:
        oriel::ReportFileError(Program, unitFile.View(), "Could not write import unit...");
        return oriel::crUnitNotWritten;
    case oriel::crHeaderNotOpened:
        oriel::ReportFileError(Program, HeaderAsTyped(options.headers[0]),
                               WithReason("Could not open header file...", outcome.reason));
        return oriel::crHeaderNotOpened;
    default:
        oriel::ReportFileError(Program, outcome.file.View(),
                               WithReason("Could not write temp-files...", outcome.reason));
        return ExitTempFileNotCreated;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (oriel::WantsModernConverter(argc, argv))
        return oriel::RunModernConverter(argc, argv);
    oriel::RemoveTemporaryFilesOnSignals();
    Options options;
    if (!ParseArguments(argc, argv, options))
        return oriel::ReportUsageError(oriel::tessel::Options, options.usageError);
    if (options.help)
        return oriel::PrintHelp(oriel::tessel::Options);
    if (options.version)
        return oriel::PrintVersion(Program);
    for (const TypeRow& row : options.types)
        if (!ApplyTypeRow(row))
            return oriel::ExitUsage;
    if (!InstallSourceDateClock())
        return oriel::ExitUsage;

    TesselDriver console(options.assumeYes);
    oriel::SetDriver(&console);
    int result = 0;
    try {
        result = Convert(options);
    } catch (const std::exception& error) {
        PrintError(error.what());
        result = oriel::crUnitNotWritten;
    }
    oriel::SetDriver(nullptr);
    return result;
}
