#include "platform/front_end.h"

#include <cstdio>

namespace oriel {

namespace {

void Put(std::string_view text, std::FILE* stream = stderr) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

std::string VersionLine(std::string_view program) {
    return std::string(program) + " (Oriel) " + ORIEL_VERSION;
}

int PrintVersion(std::string_view program) {
    Put(VersionLine(program) + "\n", stdout);
    return 0;
}

int PrintHelp(const OptionTable& table) {
    Put(HelpText(table), stdout);
    return 0;
}

int ReportUsageError(const OptionTable& table, std::string_view reason) {
    ReportError(table.program, reason);
    Put(table.usage);
    return ExitUsage;
}

void ReportError(std::string_view program, std::string_view text) {
    Put(program);
    Put(": ");
    Put(text);
    Put("\n");
}

std::string FileErrorLine(std::string_view program, std::string_view file,
                          std::string_view reason) {
    std::string line;
    line.append(program).append(": ").append(file).append(": ").append(reason);
    return line;
}

void ReportFileError(std::string_view program, std::string_view file, std::string_view reason) {
    Put(FileErrorLine(program, file, reason) + "\n");
}

} // namespace oriel
