// tessel: converts the C header of a DLL into a Pascal import unit from the command line,
// with the names the converter dialog would derive unless options give others.
//
//   tessel [--dll NAME] [--unit FILE] [--implicit|--explicit] [--type C=PASCAL]... [--yes] HEADER
//
// The exit status is the converter's result code; success prints the unit's path.
#include "header_converter/conversion_names.h"
#include "header_converter/convert_header.h"
#include "header_converter/type_map.h"
#include "platform/dos_path.h"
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

constexpr int ExitUsage = 64;

constexpr const char* Usage =
    "usage: tessel [--dll NAME] [--unit FILE] [--implicit|--explicit] [--type C=PASCAL]...\n"
    "              [--yes] HEADER\n"
    "\n"
    "Converts the C header of a DLL into a Pascal import unit beside the header.\n"
    "  --dll NAME       the DLL (default: the header's name with .DLL); its base name names\n"
    "                   the library in the unit and the definition file NAME.DEF beside the\n"
    "                   header, whose export ordinals an implicit unit uses\n"
    "  --unit FILE      the unit's file name (default: the header's name with .PAS); it is\n"
    "                   written as NAME.PAS beside the header\n"
    "  --implicit       routines bound by 'external ... index N' (the default)\n"
    "  --explicit       routine variables filled by LoadLibrary/GetProcAddress\n"
    "  --type C=PASCAL  maps the C type C (upper case) to PASCAL; repeatable\n"
    "  --yes            replaces an existing unit without asking\n"
    "Without --yes an existing unit is replaced only when the user agrees on a terminal.\n"
    "SOURCE_DATE_EPOCH, when set, gives the date and time in the unit's banner.\n";

void PrintError(std::string_view text) {
    std::fprintf(stderr, "tessel: %.*s\n", static_cast<int>(text.size()), text.data());
}

// Answers what the converter asks without ever blocking: the overwrite question is put to
// the user only on a terminal, and answered by --yes or refused otherwise.
class ConsoleDriver : public oriel::UiDriver {
public:
    explicit ConsoleDriver(bool assumeYes) : assumeYes_(assumeYes) {}

    int ShowModal(oriel::TForm&) override { return oriel::mrCancel; }
    int MessageDlg(const oriel::ShortString& text, oriel::TMsgDlgType,
                   oriel::TMsgDlgButtons buttons, const oriel::ShortString&) override {
        if (buttons != oriel::TMsgDlgButtons::YesNo) {
            PrintError(text.View());
            return oriel::mrOk;
        }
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
    bool ChooseFile(const oriel::FileDialogRequest&, oriel::ShortString&) override { return false; }
    bool ChooseFolder(const oriel::ShortString&, std::string&) override { return false; }
    void Help(const oriel::ShortString&, int) override {}
    void Beep(int) override {}
    void Notify(const oriel::ShortString& text) override { PrintError(text.View()); }

private:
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
    std::vector<TypeRow> types;
    std::vector<std::string> headers;
};

bool FitsText(std::string_view what, std::string_view value) {
    if (value.size() <= oriel::ShortString::MaxLength)
        return true;
    PrintError(std::string(what) + " longer than 255 characters");
    return false;
}

// False (after a message on standard error) when the arguments cannot be used.
bool ParseArguments(int argc, char** argv, Options& options) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool takesValue = argument == "--dll" || argument == "--unit" || argument == "--type";
        if (!optionsEnded && takesValue && i + 1 >= argc) {
            PrintError(std::string("option ") + argv[i] + " needs a value");
            return false;
        }
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            options.headers.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--dll") {
            options.dll = argv[++i];
        } else if (argument == "--unit") {
            options.unit = argv[++i];
        } else if (argument == "--type") {
            const std::string_view row = argv[++i];
            const std::size_t equals = row.find('=');
            // Both sides are needed: an empty Pascal type would be written as a blank type.
            if (equals == std::string_view::npos || equals == 0 || equals + 1 == row.size()) {
                PrintError("--type needs a C type and a Pascal type (C=PASCAL), not " +
                           std::string(row));
                return false;
            }
            options.types.push_back({oriel::UpperCase(oriel::ShortString(row.substr(0, equals))),
                                     oriel::ShortString(row.substr(equals + 1))});
        } else if (argument == "--explicit") {
            options.explicitUnit = true;
        } else if (argument == "--implicit") {
            options.explicitUnit = false;
        } else if (argument == "--yes" || argument == "-y") {
            options.assumeYes = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else {
            PrintError(std::string("unknown option ") + argv[i]);
            return false;
        }
    }
    if (options.help)
        return true;
    if (options.headers.size() != 1) {
        PrintError(options.headers.empty() ? "no header file given" : "one header file at a time");
        return false;
    }
    if (!FitsText("the header path", options.headers[0]) ||
        (options.dll && !FitsText("--dll", *options.dll)) ||
        (options.unit && !FitsText("--unit", *options.unit)))
        return false;
    if (options.unit &&
        oriel::ExtractFileName(*options.unit) != oriel::ShortString(*options.unit)) {
        PrintError("--unit takes a file name: the unit is written beside the header");
        return false;
    }
    // The unit and the library are named by what comes before the first ".".
    if (options.unit && oriel::FileBaseName(oriel::ShortString(*options.unit)).Empty()) {
        PrintError("--unit needs a file name with a name before its extension, not \"" +
                   *options.unit + "\"");
        return false;
    }
    if (options.dll && oriel::FileBaseName(oriel::ShortString(*options.dll)).Empty()) {
        PrintError("--dll needs a name before its extension, not \"" + *options.dll + "\"");
        return false;
    }
    return true;
}

// A header that is there but cannot be read as a file is named with the reason, before the
// conversion would block on a pipe or a device or fail without saying why.
bool HeaderReadable(const oriel::ShortString& headerFile) {
    const std::string native = oriel::NativePath(headerFile.View());
    struct stat info {};
    if (native.empty())
        return true; // the converter's own message follows
    if (::stat(native.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        PrintError(native + ": " + std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        PrintError(native + ": not a regular file");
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
        PrintError("no free row left in the type table for " + row.cName.Str());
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
        PrintError(std::string("SOURCE_DATE_EPOCH is not a number of seconds: ") + epoch);
        return false;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (!gmtime_r(&time, &utc)) {
        PrintError(std::string("SOURCE_DATE_EPOCH is out of range: ") + epoch);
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
    if (!HeaderReadable(names.HeaderFile()))
        return oriel::crHeaderNotOpened;
    oriel::ShortString fileConcerned;
    std::vector<int> cutLines;
    const int result = oriel::ConvertHeader(header, unit, dllBase, options.explicitUnit,
                                            &fileConcerned, &cutLines);
    ReportCutLines(options.headers[0], cutLines);
    const oriel::ShortString unitFile = names.UnitFile();
    switch (result) {
    case oriel::crDone:
        std::printf("%s\n", oriel::NativePath(unitFile.View()).c_str());
        break;
    case oriel::crOverwriteDeclined:
        PrintError("Import unit " + unitFile.Str() +
                   " exists, not overwritten (--yes replaces it)");
        break;
    case oriel::crUnitNotWritten:
        PrintError(oriel::ConvertResultMessage(result, unitFile).View());
        break;
    default:
        PrintError(oriel::ConvertResultMessage(result, unitFile).Str() + " " + fileConcerned.Str());
        break;
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    oriel::RemoveTemporaryFilesOnSignals();
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    if (options.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    for (const TypeRow& row : options.types)
        if (!ApplyTypeRow(row))
            return ExitUsage;
    if (!InstallSourceDateClock())
        return ExitUsage;

    ConsoleDriver console(options.assumeYes);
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
