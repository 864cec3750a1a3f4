// resconv: converts the bitmaps of a 16-bit resource file (.res, .dcr) into a 32-bit resource
// file from the command line. Each bitmap is announced as one line on standard output. With
// --all-types every resource type is converted, and notes go to standard error. The target is
// written beside its place and put there at the end; a signal that ends resconv removes it.
#include "platform/argument_reader.h"
#include "platform/console_driver.h"
#include "platform/dos_path.h"
#include "platform/front_end.h"
#include "platform/short_string.h"
#include "platform/signal_cleanup.h"
#include "platform/ui_driver.h"
#include "resconv_options.h"
#include "resource_converter/code_page.h"
#include "resource_converter/convert_all_types.h"
#include "resource_converter/convert_res_file.h"
#include "resource_converter/target_name.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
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

// Answers everything the converter would ask the user: message boxes become lines on
// standard output, and nothing ever waits.
class ResconvDriver : public oriel::ConsoleDriver {
public:
    explicit ResconvDriver(bool quiet) : quiet_(quiet) {}

private:
    void Say(const oriel::ShortString& text) override {
        if (quiet_)
            return;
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

// The option's meaning in options; false, with the reason in options.usageError, when it
// cannot be used.
bool ApplyOption(const oriel::Argument& argument, Options& options) {
    switch (argument.option->id) {
    case oriel::resconv::Overwrite:
        options.overwrite = true;
        break;
    case oriel::resconv::NoOverwrite:
        options.overwrite = false;
        break;
    case oriel::resconv::Quiet:
        options.quiet = true;
        break;
    case oriel::resconv::AllTypes:
        options.allTypes = true;
        break;
    case oriel::resconv::CodePage:
        if (!ParseCodePage(argument.value, options.codePage)) {
            options.usageError = "unknown code page " + std::string(argument.value);
            return false;
        }
        options.codePageGiven = true;
        break;
    case oriel::resconv::Help:
        options.help = true;
        break;
    case oriel::resconv::Version:
        options.version = true;
        break;
    }
    return true;
}

// False, with the reason in options.usageError, when the arguments cannot be used.
bool ParseArguments(int argc, char** argv, Options& options) {
    oriel::ArgumentReader reader(oriel::resconv::Options, argc, argv);
    while (const std::optional<oriel::Argument> argument = reader.Next()) {
        if (!argument->option)
            options.names.push_back(argument->spelling);
        else if (!ApplyOption(*argument, options))
            return false;
    }
    if (!reader.Error().empty()) {
        options.usageError = reader.Error();
        return false;
    }
    if (options.help || options.version)
        return true;
    if (options.codePageGiven && !options.allTypes) {
        options.usageError = "--codepage needs --all-types";
        return false;
    }
    if (options.names.empty() || options.names.size() > 2) {
        options.usageError =
            options.names.empty()
                ? "no source file given"
                : "one source and one target at most, not also " + std::string(options.names[2]);
        return false;
    }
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
    const bool namesAFile = message.find(source.Str()) != std::string::npos ||
                            message.find(target.Str()) != std::string::npos;
    if (namesAFile)
        oriel::ReportError(Program, message);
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
    oriel::RemoveTemporaryFilesOnSignals();
    // A reader that goes away makes the lines fail, not the conversion: the target is still
    // written, and the exit status says the lines were lost.
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    if (!ParseArguments(argc, argv, options))
        return oriel::ReportUsageError(oriel::resconv::Options, options.usageError);
    if (options.help)
        return oriel::PrintHelp(oriel::resconv::Options);
    if (options.version)
        return oriel::PrintVersion(Program);
    const oriel::ShortString source(options.names[0]);
    const oriel::ShortString target = options.names.size() == 2
                                          ? oriel::ShortString(options.names[1])
                                          : oriel::DefaultTargetName(source);
    if (const std::string reason = SourceUnreadable(source); !reason.empty()) {
        oriel::ReportFileError(Program, source.View(), reason);
        return ExitFailed;
    }

    ResconvDriver console(options.quiet);
    oriel::SetDriver(&console);
    try {
        if (options.allTypes)
            oriel::ConvertResFileAllTypes(source, target, options.overwrite,
                                          AllTypesOptions(options, source));
        else
            oriel::ConvertResFile(source, target, options.overwrite);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        ReportFailure(error.what(), source, target);
        oriel::SetDriver(nullptr);
        return ExitFailed;
    }
    oriel::SetDriver(nullptr);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        oriel::ReportFileError(Program, "standard output", std::strerror(errno));
        return ExitFailed;
    }
    return ExitDone;
}
