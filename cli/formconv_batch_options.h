// The command line of formconv's batch form:
//   formconv [--format F] [-b | -t] [-i] [-s] [-j N] [--dry-run] [-q] [--] PATH... | @LISTFILE
#pragma once

#include "form_file/form_conversion.h"

#include <optional>
#include <string>
#include <vector>

namespace oriel {

struct FormBatchOptions {
    std::optional<FormContainer> format; // --format; the 16-bit form file when not given
    std::optional<FormFormat> onlyTo;    // -t: text only, -b: binary only
    bool inPlace = false;                // -i
    bool subdirectories = false;         // -s
    bool dryRun = false;                 // --dry-run
    bool quiet = false;                  // -q
    unsigned jobs = 0;                   // -j N; 0: one per core
    std::vector<std::string> names;      // PATHs and @LISTFILEs in their order
};

struct FormBatchCommandLine {
    FormBatchOptions options;
    std::string usageError; // empty when the command line can be used
};

// Options (formconv_options.h) may be grouped ("-si") and come before or among the names;
// "--" ends them.
FormBatchCommandLine ParseFormBatchCommandLine(int argc, char** argv);

} // namespace oriel
