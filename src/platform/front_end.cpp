/*
 * Builds the version text and writes error messages to standard error piece by piece, through one
 * helper.
 */
#include "platform/front_end.h"

#include <cstdio>

namespace oriel {

namespace {

void Put(std::string_view text) {
    // Written by length, since a string_view need not end in a null byte.
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace

std::string VersionLine(std::string_view program) {
    return std::string(program) + " (Oriel) " + ORIEL_VERSION;
}

int ReportUsageError(std::string_view program, std::string_view reason, std::string_view usage) {
    Put(program);
    Put(": ");
    Put(reason);
    Put("\n");
    // The usage text goes out as given, so it must bring its own line end.
    Put(usage);
    return ExitUsage;
}

void ReportFileError(std::string_view program, std::string_view file, std::string_view reason) {
    Put(program);
    Put(": ");
    Put(file);
    Put(": ");
    Put(reason);
    Put("\n");
}

} // namespace oriel
