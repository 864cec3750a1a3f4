// Shared by the DLL source tests: the table of choice combinations with their expected files.
#pragma once

#include "generators/dll_source_text.h"
#include "platform/dos_file.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace oriel::dll_source_test {

// One combination of the dialog's choices and the file it gives.
struct SourceCase {
    const char* fixture; // the expected file is fixture + ".expected"
    const char* typed;   // the text of DLLName
    bool resource, exitProc, bpwCompatible, function, procedure;
    const char* fileName; // N + ".PAS"
};

inline const std::vector<SourceCase>& SourceCases() {
    static const std::vector<SourceCase> cases = {
        // fixture                  typed    R      E      B      F      P
        {"initial", "MyDLL", false, true, true, false, false, "MyDLL.PAS"},
        {"no_exit_code", "MyDLL", false, false, false, false, false, "MyDLL.PAS"},
        {"exit_without_bpw", "MyDLL", false, true, false, false, false, "MyDLL.PAS"},
        {"function_only", "MyDLL", false, false, false, true, false, "MyDLL.PAS"},
        {"procedure_only", "MyDLL", false, true, false, false, true, "MyDLL.PAS"},
        {"function_and_procedure", "MyDLL", false, true, true, true, true, "MyDLL.PAS"},
        {"resource", "Demo", true, true, true, false, false, "Demo.PAS"},
        {"drive_prefix", "a:x", true, true, false, false, false, "x.PAS"},
        {"all_parts", "Demo", true, true, false, true, true, "Demo.PAS"},
    };
    return cases;
}

// The case of that fixture; the table must have it.
inline const SourceCase& CaseNamed(std::string_view fixture) {
    for (const SourceCase& c : SourceCases())
        if (fixture == c.fixture)
            return c;
    throw std::out_of_range("no source case " + std::string(fixture));
}

inline DLLSourceChoices ChoicesOf(const SourceCase& c) {
    DLLSourceChoices choices;
    choices.name = DLLSourceName(c.typed);
    choices.resource = c.resource;
    choices.exitProc = c.exitProc;
    choices.bpwCompatible = c.bpwCompatible;
    choices.function = c.function;
    choices.procedure = c.procedure;
    return choices;
}

inline std::string FixturePath(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/generators/dll_source/" + name;
}

inline std::string ExpectedFile(const SourceCase& c) {
    return ReadWholeFile(FixturePath(std::string(c.fixture) + ".expected"));
}

} // namespace oriel::dll_source_test
