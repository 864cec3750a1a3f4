// The unit of a new component as a pure function of the component expert's four values and
// the class registry of the component library.
#pragma once

#include "platform/class_registry.h"
#include "platform/short_string.h"

#include <string>
#include <vector>

namespace oriel {

struct ComponentChoices {
    ShortString className; // as typed
    ShortString ancestor;  // as typed; looked up ignoring ASCII case
    ShortString palettePage;
    ShortString fileName; // the unit's file, its name in upper case
};

// The file name without drive or directory, less the first "." and up to three characters
// after it: C:\WORK\MYBUTTON.PAS gives MYBUTTON.
ShortString ComponentUnitName(const ShortString& fileName);

// The units of the uses clause: the nine fixed ones, then those of the ancestor's registered
// ancestors (deepest first), its own and those of its published class-typed properties, each
// unit once ignoring ASCII case.
std::vector<ShortString> ComponentUsesUnits(const ShortString& ancestor,
                                            const ClassRegistry& registry);

// The lines after "uses": two blanks and the units separated by ", ", a new line once a line
// has passed column 72 (the line keeps its trailing blank), the last unit ended by ";".
std::vector<std::string> UsesClauseLines(const std::vector<ShortString>& units);

// The text as a Pascal string literal's contents: each apostrophe doubled.
std::string PascalStringContents(const ShortString& text);

// The lines of the unit, without line ends. They are not cut at 255 characters: a class line
// holds two texts of up to 255 each.
std::vector<std::string> ComponentUnitLines(const ComponentChoices& choices,
                                            const ClassRegistry& registry);

// The whole file: every line, the last included, ends with CR LF.
std::string ComponentUnitText(const ComponentChoices& choices, const ClassRegistry& registry);

} // namespace oriel
