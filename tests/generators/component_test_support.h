// Shared by the component expert's tests: the table of dialog values with their expected
// units, and the registries they are generated against.
#pragma once

#include "generators/component_unit.h"
#include "platform/class_registry.h"
#include "platform/dos_file.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace oriel::component_test {

inline std::string FixturePath(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/generators/component/" + name;
}

// A small registry of its own for the shapes of walk the library's classes do not have.
inline const ClassRegistry& FixtureRegistry() {
    static const ClassRegistry registry =
        ClassRegistry::FromTable(ReadWholeFile(FixturePath("registry.txt")));
    return registry;
}

// One set of the dialog's four values and the unit it gives.
struct UnitCase {
    const char* fixture; // the expected file is fixture + ".expected"
    const char* className;
    const char* ancestor;
    const char* palettePage;
    const char* fileName;
    bool fixtureRegistry; // against FixtureRegistry(), else the component library's
};

inline const std::vector<UnitCase>& UnitCases() {
    static const std::vector<UnitCase> cases = {
        {"unknown_ancestor", "TMyComponent", "TMyBase", "Oriel", "C:\\WORK\\MYCOMP.PAS", false},
        {"lower_case_ancestor", "TOkButton", "tbitbtn", "Samples", "/tmp/OKBUTTON.PAS", false},
        {"palette_apostrophe", "TIrishButton", "TButton", "O'Brien", "IRISH.PAS", false},
        {"break_before_last", "TCompass", "TLast", "Oriel", "A:WINDOWS.PAS", true},
        {"units_in_other_cases", "TMyLeaf", "tleaf", "Oriel", "..\\LEAF", true},
        {"self_reference", "TMyNode", "TNode", "Oriel", "NODE.P", true},
    };
    return cases;
}

inline const UnitCase& CaseNamed(std::string_view fixture) {
    for (const UnitCase& c : UnitCases())
        if (fixture == c.fixture)
            return c;
    throw std::out_of_range("no unit case " + std::string(fixture));
}

inline ComponentChoices ChoicesOf(const UnitCase& c) {
    return {c.className, c.ancestor, c.palettePage, c.fileName};
}

inline const ClassRegistry& RegistryOf(const UnitCase& c) {
    return c.fixtureRegistry ? FixtureRegistry() : ComponentLibraryClasses();
}

inline std::string ExpectedFile(const UnitCase& c) {
    return ReadWholeFile(FixturePath(std::string(c.fixture) + ".expected"));
}

} // namespace oriel::component_test
