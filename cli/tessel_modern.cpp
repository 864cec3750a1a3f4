/*
 * Turns the arguments of a --modern run into one converted header on disk. ParseModernArguments
 * fills a ModernOptions and settles the defaults and usage errors first; RunModernConverter then
 * answers help or version, checks the header with stat, converts it to text in memory and writes
 * the unit last. Because of that order, a failed conversion leaves an existing unit as it was.
 * WantsModernConverter is a separate scan that looks for the switch and checks nothing else.
 */
#include "tessel_modern.h"

#include "c_import/convert_c_header.h"
#include "platform/dos_file.h"
#include "platform/front_end.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace oriel {
namespace {

constexpr const char* Program = "tessel";
constexpr int ExitNotConverted = 1;
constexpr int ExitNotWritten = 3;

constexpr const char* Synopsis =
    "usage: tessel --modern [--lib NAME] [--unit FILE] [-I DIR]... [-D NAME[=VALUE]]...\n"
    "              [--mode delphi|objfpc] HEADER\n";

constexpr const char* Help =
    "\n"
    "Converts a C header and what it includes into a Free Pascal unit that imports the\n"
    "library's functions (cdecl, external).\n"
    "  --lib NAME       the library, as the linker names it (z for libz.so; default: the\n"
    "                   header's name without its extension)\n"
    "  --unit FILE      the unit's file (default: the header's name with .pas, in the current\n"
    "                   directory); the unit is named after it and replaced if it exists\n"
    "  -I DIR           searches DIR for included headers before the system's; repeatable\n"
    "  -D NAME[=VALUE]  defines a macro before the header is read; repeatable\n"
    "  --mode MODE      the unit's Free Pascal mode: delphi (the default) or objfpc\n"
    "  -h, --help       prints this help\n"
    "  --version        prints the version\n"
    "Declarations of the library's headers (the one given and those it includes with quotes)\n"
    "are written; the system's only where the library's need them. A Pascal keyword or a name\n"
    "taken already (letter case aside) gets _ appended. What cannot be translated is a comment.\n"
    "Exit status: 0 done, 1 header not read (its fault printed as FILE:LINE:COLUMN),\n"
    "2 usage error, 3 unit not written.\n";

// An empty library or unit means not given, and the parser then derives it from the header. After
// a successful parse without help or version, headers holds exactly one entry.
struct ModernOptions {
    std::string library;
    std::string unit;
    std::string mode = "delphi";
    std::vector<std::string> includeDirectories;
    std::vector<std::string> defines;
    std::vector<std::string> headers;
    bool help = false;
    bool version = false;
    // Set on each path where the parser returns false, so the caller can print it without a test.
    std::string usageError;
};

// The casts matter: isalpha and isalnum are undefined for a negative char, which a non-ASCII byte
// can be. "my-lib" fails at the hyphen, and a keyword fails although its letters are fine.
bool IsPascalIdentifier(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return !c_import::IsPascalKeyword(name);
}

bool ParseModernArguments(int argc, char** argv, ModernOptions& options) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // The switch may stand among the other options, but after "--" the same word is a header's
        // name.
        if (!optionsEnded && argument == "--modern")
            continue;
        const bool takesValue = argument == "--lib" || argument == "--unit" || argument == "-I" ||
                                argument == "-D" || argument == "--mode";
        // Tested before the branches below, so their argv[++i] stays inside argv. The joined forms
        // -IDIR and -DNAME carry their value and need no such test.
        if (!optionsEnded && takesValue && i + 1 >= argc) {
            options.usageError = "option " + argument + " needs a value";
            return false;
        }
        // An empty argument and a lone "-" count as headers, not as options.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            options.headers.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--lib") {
            options.library = argv[++i];
        } else if (argument == "--unit") {
            options.unit = argv[++i];
        } else if (argument == "-I") {
            options.includeDirectories.emplace_back(argv[++i]);
        } else if (argument.rfind("-I", 0) == 0) {
            // The bare "-I" was matched above, so at least one character follows the prefix here.
            options.includeDirectories.push_back(argument.substr(2));
        } else if (argument == "-D") {
            options.defines.emplace_back(argv[++i]);
        } else if (argument.rfind("-D", 0) == 0) {
            options.defines.push_back(argument.substr(2));
        } else if (argument == "--mode") {
            options.mode = argv[++i];
            if (options.mode != "delphi" && options.mode != "objfpc") {
                options.usageError = "--mode takes delphi or objfpc, not " + options.mode;
                return false;
            }
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else {
            options.usageError = "unknown option " + argument;
            return false;
        }
    }
    // Only the first character is checked: "9X=1" fails on the 9, "=1" on the equals sign, and an
    // empty define through the '\0' that stands in for its missing character.
    for (const std::string& define : options.defines) {
        const char first = define.empty() ? '\0' : define[0];
        if (!(std::isalpha(static_cast<unsigned char>(first)) || first == '_')) {
            options.usageError = "-D needs a macro name (NAME or NAME=VALUE), not " + define;
            return false;
        }
    }
    // Help and version need no header, so the checks on it and on the unit's name are skipped.
    if (options.help || options.version)
        return true;
    if (options.headers.size() != 1) {
        options.usageError = options.headers.empty()
                                 ? "no header file given"
                                 : "one header file at a time, not also " + options.headers[1];
        return false;
    }
    const std::filesystem::path header(options.headers[0]);
    // stem() drops the directory and the last extension: "include/zlib.h" gives library "zlib" and
    // unit "zlib.pas".
    if (options.library.empty())
        options.library = header.stem().string();
    if (options.unit.empty())
        options.unit = header.stem().string() + ".pas";
    // The check covers derived names too: "foo.bar.h" gives unit "foo.bar.pas", whose stem
    // "foo.bar" fails on the dot, so such a header needs --unit.
    const std::string unitName = std::filesystem::path(options.unit).stem().string();
    if (!IsPascalIdentifier(unitName)) {
        options.usageError = "the unit's name must be a Pascal identifier, not \"" + unitName +
                             "\" (--unit names the file)";
        return false;
    }
    return true;
}

} // namespace

// The scan ends at "--", because a later --modern would be a file name.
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
        return ReportUsageError(Program, options.usageError, Synopsis);
    if (options.help) {
        std::fputs(Synopsis, stdout);
        std::fputs(Help, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", VersionLine(Program).c_str());
        return 0;
    }
    const std::string& header = options.headers[0];
    struct stat info {};
    // stat follows symbolic links, so a link to a header is accepted. errno has to be read before
    // another call can change it.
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
    // The same stem that the parser checked, so the name is known to be a Pascal identifier.
    unit.unitName = std::filesystem::path(options.unit).stem().string();
    unit.library = options.library;
    unit.mode = options.mode;
    unit.header = std::filesystem::path(header).filename().string();
    std::string text;
    try {
        text = c_import::ConvertCHeader(header, preprocessing, unit);
    } catch (const c_import::SourceError& error) {
        std::fprintf(stderr, "%s: %s\n", Program, error.what());
        return ExitNotConverted;
    }
    // The text is complete by now. A failure here has its own exit status, which tells an
    // unwritable unit from an unreadable header.
    try {
        ReplaceFileAtomically(options.unit, text);
    } catch (const std::exception& error) {
        ReportFileError(Program, options.unit, error.what());
        return ExitNotWritten;
    }
    // Printed once the write has succeeded, so a path on stdout means that the unit is there.
    std::printf("%s\n", options.unit.c_str());
    return 0;
}

} // namespace oriel
