/*
 * Turns one C header into a Pascal import unit and, on request, has the unit's record layouts
 * tested. WantsModernConverter only looks for the switch; RunModernConverter does the work.
 * ParseModernArguments fills one ModernOptions, first from the command line and then with defaults
 * made from the header's name, and leaves a reason in usageError whenever it returns false. After
 * that the header is checked, converted in memory and written out, so a failed conversion leaves
 * an existing unit untouched. The layout test comes last because it needs the written unit and the
 * converted records.
 */
#include "tessel_modern.h"
#include "tessel_layout_test.h"
#include "tessel_options.h"

#include "c_import/convert_c_header.h"
#include "platform/argument_reader.h"
#include "platform/ascii_characters.h"
#include "platform/dos_file.h"
#include "platform/front_end.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace oriel {
namespace {

constexpr const char* Program = "tessel";
// RunLayoutTest's status is returned unchanged, so with --layout-test a 1 can also mean differing
// layouts and a 3 a layout program that failed.
constexpr int ExitNotConverted = 1;
constexpr int ExitNotWritten = 3;

// The command line as parsed. An empty library or unit means not given, until ParseModernArguments
// fills it from the header's name. When an option is repeated, the last --lib, --unit or --mode
// wins, while -I and -D add up in order.
struct ModernOptions {
    std::string library;
    std::string unit;
    std::string mode = "delphi";
    std::vector<std::string> includeDirectories;
    std::vector<std::string> defines;
    std::vector<std::string> headers;
    bool layoutTest = false;
    bool help = false;
    bool version = false;
    std::string usageError;
};

// The units every converted unit uses, whose names a unit cannot take.
bool IsUsedUnit(const std::string& lower) {
    return lower == "system" || lower == "ctypes" || lower == "objpas";
}

// Pascal ignores letter case, so the name is lowered before the reserved names are looked up:
// System is refused just as system is. The test for an empty name must come first, as name[0] is
// read next.
bool IsPascalIdentifier(const std::string& name) {
    if (name.empty() || !IsIdentifierStart(name[0]))
        return false;
    for (char c : name)
        if (!IsIdentifierChar(c))
            return false;
    return !c_import::IsPascalKeyword(AsciiLowerCase(name)) && !IsUsedUnit(AsciiLowerCase(name));
}

// A unit name made from a header's name: every character that cannot stand in an identifier
// becomes "_", a leading digit gets a "_" before it, and a keyword or a used unit's name one
// after it.
std::string UnitNameFrom(const std::string& stem) {
    std::string name = stem.empty() ? std::string("unit_") : stem;
    for (char& c : name)
        if (!IsIdentifierChar(c))
            c = '_';
    if (IsAsciiDigit(name[0]))
        name.insert(0, "_");
    if (c_import::IsPascalKeyword(AsciiLowerCase(name)) || IsUsedUnit(AsciiLowerCase(name)))
        name += '_';
    return name;
}

// The option's meaning in options; false, with the reason in options.usageError, when it
// cannot be used.
bool ApplyModernOption(const Argument& argument, ModernOptions& options) {
    switch (argument.option->id) {
    case tessel::Library:
        options.library = argument.value;
        break;
    case tessel::ModernUnit:
        options.unit = argument.value;
        break;
    case tessel::Include:
        options.includeDirectories.emplace_back(argument.value);
        break;
    case tessel::Define:
        options.defines.emplace_back(argument.value);
        break;
    case tessel::Mode:
        options.mode = argument.value;
        if (options.mode != "delphi" && options.mode != "objfpc") {
            options.usageError = "--mode takes delphi or objfpc, not " + options.mode;
            return false;
        }
        break;
    case tessel::LayoutTest:
        options.layoutTest = true;
        break;
    case tessel::ModernHelp:
        options.help = true;
        break;
    case tessel::ModernVersion:
        options.version = true;
        break;
    // WantsModernConverter has already acted on this word, so there is nothing to store.
    case tessel::ModernSwitch:
        break;
    }
    return true;
}

bool ParseModernArguments(int argc, char** argv, ModernOptions& options) {
    ArgumentReader reader(tessel::ModernOptions, argc, argv);
    while (const std::optional<Argument> argument = reader.Next()) {
        if (!argument->option)
            options.headers.emplace_back(argument->spelling);
        else if (!ApplyModernOption(*argument, options))
            return false;
    }
    // The loop ends the same way after the last argument and after a faulty one; only Error()
    // tells them apart.
    if (!reader.Error().empty()) {
        options.usageError = reader.Error();
        return false;
    }
    for (const std::string& define : options.defines) {
        // Only the first character is checked: DEBUG and DEBUG=1 pass, =1 and an empty value do
        // not.
        const char first = define.empty() ? '\0' : define[0];
        if (!IsIdentifierStart(first)) {
            options.usageError = "-D needs a macro name (NAME or NAME=VALUE), not " + define;
            return false;
        }
    }
    // Help and version need no header, so they leave before the header count is checked and before
    // the defaults are made. The caller must therefore handle both before it reads headers[0].
    if (options.help || options.version)
        return true;
    if (options.headers.size() != 1) {
        options.usageError = options.headers.empty()
                                 ? "no header file given"
                                 : "one header file at a time, not also " + options.headers[1];
        return false;
    }
    const std::filesystem::path header(options.headers[0]);
    // The stem is taken as it is: zlib.h gives zlib, so a library that the linker knows as z needs
    // --lib z.
    if (options.library.empty())
        options.library = header.stem().string();
    if (options.unit.empty()) {
        const std::string stem = header.stem().string();
        const std::string unitName = UnitNameFrom(stem);
        // Told on standard error, because standard output carries the path of the written unit.
        if (unitName != stem)
            std::fprintf(stderr,
                         "%s: the unit is called %s (%s is not a Pascal identifier; --unit "
                         "names it)\n",
                         Program, unitName.c_str(), stem.c_str());
        // No directory is added, so include/zlib.h gives zlib.pas in the current directory.
        options.unit = unitName + ".pas";
    }
    // A derived name was adapted above, but one from --unit is refused rather than changed:
    // out/my-lib.pas has the stem my-lib and fails here.
    const std::string unitName = std::filesystem::path(options.unit).stem().string();
    if (!IsPascalIdentifier(unitName)) {
        options.usageError = "the unit's name must be a Pascal identifier, not \"" + unitName +
                             "\" (--unit names the file)";
        return false;
    }
    return true;
}

} // namespace

// Only the whole word counts, and the search stops at "--", after which --modern would be an
// operand.
bool WantsModernConverter(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "--modern") == 0)
            return true;
    }
    return false;
}

int RunModernConverter(int argc, char** argv) {
    ModernOptions options;
    if (!ParseModernArguments(argc, argv, options))
        return ReportUsageError(tessel::ModernOptions, options.usageError);
    if (options.help)
        return PrintHelp(tessel::ModernOptions);
    if (options.version)
        return PrintVersion(Program);
    const std::string& header = options.headers[0];
    struct stat info {};
    // stat follows links, so a link to a regular file is accepted, while a directory or a pipe is
    // turned away below.
    if (::stat(header.c_str(), &info) != 0) {
        ReportFileError(Program, header, std::strerror(errno));
        return ExitNotConverted;
    }
    if (!S_ISREG(info.st_mode)) {
        ReportFileError(Program, header, "not a regular file");
        return ExitNotConverted;
    }
    c_import::PreprocessorOptions preprocessing;
    preprocessing.includeDirectories = options.includeDirectories;
    preprocessing.defines = options.defines;
    c_import::UnitOptions unit;
    unit.unitName = std::filesystem::path(options.unit).stem().string();
    unit.library = options.library;
    unit.mode = options.mode;
    // Only the file name is handed on here: include/zlib.h becomes zlib.h. ConvertCHeader gets the
    // full path separately.
    unit.header = std::filesystem::path(header).filename().string();
    c_import::PascalUnit converted;
    try {
        converted = c_import::ConvertCHeader(header, preprocessing, unit);
    } catch (const c_import::SourceError& error) {
        ReportError(Program, error.what());
        return ExitNotConverted;
    }
    try {
        ReplaceFileAtomically(options.unit, converted.text);
    } catch (const std::exception& error) {
        ReportFileError(Program, options.unit, error.what());
        return ExitNotWritten;
    }
    std::printf("%s\n", options.unit.c_str());
    if (!options.layoutTest)
        return 0;
    // Standard output may be buffered when it goes to a file or pipe; flushing puts the unit's
    // path ahead of the test's messages on standard error.
    std::fflush(stdout);
    return RunLayoutTest(
        {header, options.unit, unit.unitName, options.includeDirectories, options.defines},
        converted.records);
}

} // namespace oriel
