// What every command-line program of the collection shares: the help and the version line,
// the exit status and form of a usage error, and error lines that start with the program's name.
#pragma once

#include "platform/option_table.h"

#include <string>
#include <string_view>

namespace oriel {

// The exit status of a command line that cannot be used.
constexpr int ExitUsage = 2;

// "NAME (Oriel) VERSION", the version being the project's.
std::string VersionLine(std::string_view program);

// The version line on standard output; returns 0, the exit status.
int PrintVersion(std::string_view program);

// The help of the table (HelpText) on standard output; returns 0, the exit status.
int PrintHelp(const OptionTable& table);

// "PROGRAM: REASON" and then the table's usage lines on standard error; returns ExitUsage.
int ReportUsageError(const OptionTable& table, std::string_view reason);

// "PROGRAM: TEXT" on standard error.
void ReportError(std::string_view program, std::string_view text);

// "PROGRAM: FILE: REASON", without a newline.
std::string FileErrorLine(std::string_view program, std::string_view file, std::string_view reason);

// FileErrorLine on standard error.
void ReportFileError(std::string_view program, std::string_view file, std::string_view reason);

} // namespace oriel
