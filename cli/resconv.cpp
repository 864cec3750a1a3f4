// resconv: converts the bitmaps of a 16-bit resource file (.res, .dcr) into a 32-bit resource
// file from the command line. Each bitmap is announced as one line on standard output. With
// --all-types every resource type is converted, and notes go to standard error.
#include "platform/dos_path.h"
#include "platform/front_end.h"
#include "platform/short_string.h"
#include "platform/ui_driver.h"
#include "resource_converter/code_page.h"
#include "resource_converter/convert_all_types.h"
#include "resource_converter/convert_res_file.h"
#include "resource_converter/target_name.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

// Status 2 of the help text has no constant here, because main returns what ReportUsageError
// gives.
constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;

constexpr const char* Program = "resconv";

constexpr const char* Usage = "usage: resconv [-o|--overwrite] [-n|--no-overwrite] [-q|--quiet] "
                              "[-a|--all-types [--codepage N]] SOURCE [TARGET]\n";

// Starts with an empty line because main prints it straight after Usage.
constexpr const char* Help =
    "\n"
    "Converts the bitmaps of a 16-bit resource file (.res, .dcr) into a 32-bit resource file.\n"
    "TARGET defaults to SOURCE with its extension's first letter and 32 (.res gives .r32).\n"
    "  -o, --overwrite     replaces an existing target (the default)\n"
    "  -n, --no-overwrite  keeps an existing target and fails\n"
    "  -q, --quiet         prints no line for each bitmap and no note\n"
    "  -a, --all-types     converts every resource type, not only bitmaps\n"
    "  --codepage N        the code page of the 8-bit texts (default 1252)\n"
    "  -h, --help          prints this help\n"
    "  --version           prints the version\n"
    "  --                  ends the options\n"
    "Exit status: 0 done, 1 failed, 2 usage error.\n";

// Answers everything the converter would ask the user: message boxes become lines on
// standard output, and nothing ever waits.
class ConsoleDriver : public oriel::UiDriver {
public:
    explicit ConsoleDriver(bool quiet) : quiet_(quiet) {}

    int ShowModal(oriel::TForm&) override { return oriel::mrCancel; }
    int MessageDlg(const oriel::ShortString& text, oriel::TMsgDlgType, oriel::TMsgDlgButtons,
                   const oriel::ShortString&) override {
        // The answer is mrOk whichever buttons were offered, and also under --quiet, where Print
        // drops the text.
        Print(text);
        return oriel::mrOk;
    }
    bool ChooseFile(const oriel::FileDialogRequest&, oriel::ShortString&) override { return false; }
    bool ChooseFolder(const oriel::ShortString&, std::string&) override { return false; }
    void Help(const oriel::ShortString&, int) override {}
    void Beep(int) override {}
    void Notify(const oriel::ShortString& text) override { Print(text); }

private:
    void Print(const oriel::ShortString& text) {
        if (quiet_)
            return;
        // Written by its length and not as a C string, so a zero byte inside the text would not
        // cut the line short.
        std::fwrite(text.Data(), 1, static_cast<std::size_t>(text.Length()), stdout);
        std::fputc('\n', stdout);
    }

    bool quiet_;
};

struct Options {
    bool overwrite = true;
    bool quiet = false;
    bool help = false;
    bool version = false;
    bool allTypes = false;
    int codePage = 1252;
    // Kept apart from codePage because an explicit --codepage 1252 looks the same as the default,
    // yet still needs --all-types.
    bool codePageGiven = false;
    std::string usageError; // why the command line cannot be used
    // These are views into argv, which lasts as long as main; a name built from a temporary string
    // must not be stored here.
    std::vector<std::string_view> names;
};

// A code page number that the system can decode.
bool ParseCodePage(std::string_view text, int& codePage) {
    // Digits alone pass, since stoi would also take leading spaces and a sign. Five digits at most
    // keep the value at 99999 or below, so stoi cannot throw for range.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != text.npos)
        return false;
    // codePage is overwritten before the system is asked, so after a false return it may hold the
    // refused number. ParseArguments then gives up, and the number is not used.
    codePage = std::stoi(std::string(text));
    return oriel::CodePageKnown(codePage);
}

// False, with the reason in options.usageError, when the arguments cannot be used.
bool ParseArguments(int argc, char** argv, Options& options) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Each option test repeats !optionsEnded, so after the first -- every argument falls
        // through to the names, even -q or a second --. Between options that contradict each
        // other, such as -o and -n, the last one wins.
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (!optionsEnded && (argument == "-o" || argument == "--overwrite"))
            options.overwrite = true;
        else if (!optionsEnded && (argument == "-n" || argument == "--no-overwrite"))
            options.overwrite = false;
        else if (!optionsEnded && (argument == "-q" || argument == "--quiet"))
            options.quiet = true;
        else if (!optionsEnded && (argument == "-h" || argument == "--help"))
            options.help = true;
        else if (!optionsEnded && argument == "--version")
            options.version = true;
        else if (!optionsEnded && (argument == "-a" || argument == "--all-types"))
            options.allTypes = true;
        else if (!optionsEnded && argument == "--codepage") {
            // The test for a last argument comes first, so ParseCodePage is not called without a
            // number to read. The same test then picks the message.
            if (i + 1 == argc || !ParseCodePage(argv[i + 1], options.codePage)) {
                options.usageError = i + 1 == argc
                                         ? "--codepage needs a code page number"
                                         : "unknown code page " + std::string(argv[i + 1]);
                return false;
            }
            options.codePageGiven = true;
            ++i;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            // Short options cannot be grouped here: -qn matches no branch above and ends up as
            // unknown. A lone - is too short for this branch and counts as a name.
            options.usageError = "unknown option " + std::string(argument);
            return false;
        } else
            options.names.push_back(argument);
    }
    // Help and version need no source, so the checks below are skipped and names may be empty. An
    // unknown option anywhere on the line has already failed by now, even after --help.
    if (options.help || options.version)
        return true;
    if (options.codePageGiven && !options.allTypes) {
        options.usageError = "--codepage needs --all-types";
        return false;
    }
    if (options.names.empty() || options.names.size() > 2) {
        // With too many names the first surplus one is shown: for a b c the message ends in c.
        options.usageError =
            options.names.empty()
                ? "no source file given"
                : "one source and one target at most, not also " + std::string(options.names[2]);
        return false;
    }
    // main turns the names into ShortStrings, so the limit is checked while their full length is
    // still known. A name of exactly MaxLength characters passes.
    for (const std::string_view name : options.names)
        if (name.size() > oriel::ShortString::MaxLength) {
            options.usageError = "file name longer than " +
                                 std::to_string(oriel::ShortString::MaxLength) +
                                 " characters: " + std::string(name);
            return false;
        }
    return true;
}

// Why the source cannot be read, as the system tells it; empty when it can be opened.
std::string SourceUnreadable(const oriel::ShortString& source) {
    const std::string native = oriel::NativePath(source.View());
    if (native.empty())
        return "no such drive";
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0)
        return std::strerror(errno);
    // Tested on its own because fopen can succeed on a directory in read mode, and the failure
    // would show only at the first read.
    if (S_ISDIR(info.st_mode))
        return std::strerror(EISDIR);
    // Opening a pipe for reading could wait for a writer without end. The empty result therefore
    // also covers sources that were not tried, and main goes on to the converter with them.
    if (!S_ISREG(info.st_mode))
        return {}; // a pipe or a device is never opened; the converter refuses it
    // stat succeeds without read permission on the file itself, so only a trial open shows whether
    // its contents can be read.
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file)
        return std::strerror(errno);
    std::fclose(file);
    return {};
}

// The converter's message on its own line, after the source's name unless it names a file.
void ReportFailure(const std::string& message, const oriel::ShortString& source,
                   const oriel::ShortString& target) {
    // A plain substring search decides: a message that already contains A.RES is printed as it is,
    // while one without either name gets the source put before it, so the user can tell which file
    // is meant.
    const bool namesAFile = message.find(source.Str()) != std::string::npos ||
                            message.find(target.Str()) != std::string::npos;
    if (namesAFile)
        std::fprintf(stderr, "resconv: %s\n", message.c_str());
    else
        oriel::ReportFileError(Program, source.View(), message);
}

// Notes go to standard error as resconv: SOURCE: NOTE, unless quiet.
oriel::AllTypesOptions AllTypesOptions(const Options& options, const oriel::ShortString& source) {
    oriel::AllTypesOptions result;
    result.codePage = options.codePage;
    // With --quiet, note keeps its default value. Otherwise the lambda holds its own copy of
    // source, so it does not depend on the reference passed in here.
    if (!options.quiet)
        result.note = [source](const std::string& text) {
            oriel::ReportFileError(Program, source.View(), text);
        };
    return result;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options))
        return oriel::ReportUsageError(Program, options.usageError, Usage);
    if (options.help) {
        std::fputs(Usage, stdout);
        std::fputs(Help, stdout);
        return ExitDone;
    }
    if (options.version) {
        std::printf("%s\n", oriel::VersionLine(Program).c_str());
        return ExitDone;
    }
    // names has one or two entries here: ParseArguments checked the count, and the help and
    // version runs, which skip that check, have returned above.
    const oriel::ShortString source(options.names[0]);
    const oriel::ShortString target = options.names.size() == 2
                                          ? oriel::ShortString(options.names[1])
                                          : oriel::DefaultTargetName(source);
    // Checked before any conversion starts, so an unreadable source is reported with the system's
    // reason and the target is not touched.
    if (const std::string reason = SourceUnreadable(source); !reason.empty()) {
        oriel::ReportFileError(Program, source.View(), reason);
        return ExitFailed;
    }

    ConsoleDriver console(options.quiet);
    // The driver is a pointer to a local object, so it has to be set before the converter runs and
    // reset before main returns, on the failure path as well as on success.
    oriel::SetDriver(&console);
    try {
        if (options.allTypes)
            oriel::ConvertResFileAllTypes(source, target, options.overwrite,
                                          AllTypesOptions(options, source));
        else
            oriel::ConvertResFile(source, target, options.overwrite);
    } catch (const std::exception& error) {
        // Standard output may be buffered while standard error is not. Flushing first puts the
        // bitmap lines already printed ahead of the error when both go to the same place.
        std::fflush(stdout);
        ReportFailure(error.what(), source, target);
        oriel::SetDriver(nullptr);
        return ExitFailed;
    }
    oriel::SetDriver(nullptr);
    // Buffered lines may reach a full disk or a closed output only at this flush, and ferror
    // remembers a write that failed earlier. Either one makes the exit status 1 although the
    // conversion itself has finished.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "resconv: standard output: %s\n", std::strerror(errno));
        return ExitFailed;
    }
    return ExitDone;
}
