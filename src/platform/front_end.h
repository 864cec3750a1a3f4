// What every command-line program of the collection shares: the version line, the exit
// status and form of a usage error, and error lines that start with the program's name.
#pragma once

#include <string>
#include <string_view>

namespace oriel {

// The exit status of a command line that cannot be used.
constexpr int ExitUsage = 2;

// "NAME (Oriel) VERSION", the version being the project's.
std::string VersionLine(std::string_view program);

// "PROGRAM: REASON" and then the usage line(s) on standard error; returns ExitUsage.
int ReportUsageError(std::string_view program, std::string_view reason, std::string_view usage);

// "PROGRAM: FILE: REASON" on standard error.
void ReportFileError(std::string_view program, std::string_view file, std::string_view reason);

} // namespace oriel
