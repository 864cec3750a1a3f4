/*
 * Writes a C and a Pascal program that print record sizes and field offsets under the same keys,
 * and compares the two outputs. Both programs are built from the same RecordFields list, so a key
 * such as "Point.y" means the same field on both sides. Compiling and running them is left to the
 * caller, who hands the printed text to CompareLayouts.
 */
#include "c_import/layout_programs.h"

#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace oriel::c_import {
namespace {

// The text as a C string literal.
std::string CString(const std::string& text) {
    // Just quotes and backslashes are escaped, so the text must not contain a line break, which
    // would end the literal early.
    std::string literal = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            literal += '\\';
        literal += c;
    }
    return literal + "\"";
}

// The "KEY VALUE" lines of a program's output, in their order.
std::vector<std::pair<std::string, std::string>> KeyedLines(const std::string& output) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // Splitting at the last space keeps a key whole even if it contains spaces. A line without
        // a space is dropped.
        const std::size_t space = line.rfind(' ');
        if (space != std::string::npos)
            lines.emplace_back(line.substr(0, space), line.substr(space + 1));
    }
    return lines;
}

} // namespace

std::string LayoutProgramC(const std::vector<RecordFields>& records, const std::string& header) {
    std::string text =
        "#include <stddef.h>\n#include <stdio.h>\n#include " + CString(header) + "\n\n";
    // A field named like one of the header's macros (libxml2's xmlStructuredErrorContext) is
    // the field here.
    std::set<std::string> names;
    for (const RecordFields& record : records)
        for (const RecordFields::Path& field : record.fields) {
            // A nested path is split at its dots, so "pos.x" yields both pos and x. The name
            // offsetof is left out, because undefining it would remove the macro that the program
            // itself uses.
            std::istringstream parts(field.c);
            for (std::string part; std::getline(parts, part, '.');)
                if (part != "offsetof")
                    names.insert(part);
        }
    for (const std::string& name : names)
        text += "#undef " + name + "\n";
    text += "\nint main(void) {\n";
    for (const RecordFields& record : records) {
        text += "    printf(\"%s %zu\\n\", " + CString(record.pascalName) + ", sizeof(" +
                record.cType + "));\n";
        for (const RecordFields::Path& field : record.fields)
            text += "    printf(\"%s %zu\\n\", " + CString(record.pascalName + "." + field.pascal) +
                    ", offsetof(" + record.cType + ", " + field.c + "));\n";
    }
    return text + "    return 0;\n}\n";
}

std::string LayoutProgramPascal(const std::vector<RecordFields>& records,
                                const std::string& program, const std::string& unit) {
    std::string text = "program " + program + ";\n\n{$mode objfpc}\n\nuses\n  " + unit + ";\n\n";
    if (!records.empty()) {
        text += "var\n";
        for (std::size_t i = 0; i < records.size(); ++i)
            text +=
                "  record" + std::to_string(i) + ": " + unit + "." + records[i].pascalName + ";\n";
        text += "\n";
    }
    text += "begin\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RecordFields& record = records[i];
        const std::string variable = "record" + std::to_string(i);
        text += "  WriteLn('" + record.pascalName + " ', SizeOf(" + variable + "));\n";
        // The offset is the field's address minus the address of its record variable.
        for (const RecordFields::Path& field : record.fields)
            text += "  WriteLn('" + record.pascalName + "." + field.pascal + " ', PtrUInt(@" +
                    variable + "." + field.pascal + ") - PtrUInt(@" + variable + "));\n";
    }
    return text + "end.\n";
}

LayoutComparison CompareLayouts(const std::string& cOutput, const std::string& pascalOutput) {
    // A key printed twice keeps its last value.
    std::map<std::string, std::string> pascal;
    for (auto& [key, value] : KeyedLines(pascalOutput))
        pascal[key] = value;
    LayoutComparison comparison;
    for (const auto& [key, value] : KeyedLines(cOutput)) {
        const auto found = pascal.find(key);
        const std::string pascalValue = found == pascal.end() ? "none" : found->second;
        // A key that the Pascal output lacks is counted too and reported as "none".
        ++comparison.compared;
        if (pascalValue == value)
            continue;
        // Sizes are keyed by the bare record name and offsets by a dotted path, so the dot tells
        // them apart. "Point.y 4" against "Point.y 8" gives "Point.y: C 4, Pascal 8".
        const bool isSize = key.find('.') == std::string::npos;
        comparison.differences.push_back(key + (isSize ? ": size C " : ": C ") + value +
                                         (isSize ? ", Pascal size " : ", Pascal ") + pascalValue);
    }
    return comparison;
}

} // namespace oriel::c_import
