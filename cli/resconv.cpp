// resconv: converts the bitmaps of a 16-bit resource file (.res, .dcr) into a 32-bit resource
// file from the command line. Each bitmap is announced as one line on standard output.
#include "platform/short_string.h"
#include "platform/ui_driver.h"
#include "resource_converter/convert_res_file.h"
#include "resource_converter/target_name.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

constexpr const char* Usage = "usage: resconv [-o|--overwrite] [-n|--no-overwrite] [-q|--quiet] "
                              "SOURCE [TARGET]\n";

// Answers everything the converter would ask the user: message boxes become lines on
// standard output, and nothing ever waits.
class ConsoleDriver : public oriel::UiDriver {
public:
    explicit ConsoleDriver(bool quiet) : quiet_(quiet) {}

    int ShowModal(oriel::TForm&) override { return oriel::mrCancel; }
    int MessageDlg(const oriel::ShortString& text, oriel::TMsgDlgType, oriel::TMsgDlgButtons,
                   const oriel::ShortString&) override {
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
        std::fwrite(text.Data(), 1, static_cast<std::size_t>(text.Length()), stdout);
        std::fputc('\n', stdout);
    }

    bool quiet_;
};

struct Options {
    bool overwrite = true;
    bool quiet = false;
    bool help = false;
    std::vector<std::string_view> names;
};

// False (after a message on standard error) when the arguments cannot be used.
bool ParseArguments(int argc, char** argv, Options& options) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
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
        else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "resconv: unknown option %s\n%s", argv[i], Usage);
            return false;
        } else
            options.names.push_back(argument);
    }
    if (options.help)
        return true;
    if (options.names.empty() || options.names.size() > 2) {
        std::fputs(Usage, stderr);
        return false;
    }
    for (const std::string_view name : options.names)
        if (name.size() > oriel::ShortString::MaxLength) {
            std::fprintf(stderr, "resconv: file name longer than %d characters: %.*s\n",
                         oriel::ShortString::MaxLength, static_cast<int>(name.size()), name.data());
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options))
        return ExitUsage;
    if (options.help) {
        std::fputs(Usage, stdout);
        return ExitDone;
    }
    const oriel::ShortString source(options.names[0]);
    const oriel::ShortString target = options.names.size() == 2
                                          ? oriel::ShortString(options.names[1])
                                          : oriel::DefaultTargetName(source);

    ConsoleDriver console(options.quiet);
    oriel::SetDriver(&console);
    try {
        oriel::ConvertResFile(source, target, options.overwrite);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "resconv: %s\n", error.what());
        oriel::SetDriver(nullptr);
        return ExitFailed;
    }
    oriel::SetDriver(nullptr);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "resconv: cannot write to standard output: %s\n",
                     std::strerror(errno));
        return ExitFailed;
    }
    return ExitDone;
}
