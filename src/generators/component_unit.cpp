/*
 * Builds the Pascal source of a new component unit as text, without touching a file.
 * ComponentUnitText joins the lines of ComponentUnitLines, which takes the unit's name from the
 * file name and its uses clause from the ancestor's entry in the registry. That clause starts as a
 * fixed list, which UsesWalk extends in place before UsesClauseLines wraps it. The registry is
 * only read, and an ancestor it does not know still gives a complete unit.
 */
#include "generators/component_unit.h"

#include "platform/dos_path.h"

#include <set>

namespace oriel {

namespace {

constexpr int UsesLineLimit = 72;

const char* const FixedUnits[] = {"SysUtils", "WinTypes", "WinProcs", "Messages", "Classes",
                                  "Graphics", "Controls", "Forms",    "Dialogs"};

class UsesWalk {
public:
    UsesWalk(const ClassRegistry& registry, std::vector<ShortString>& units)
        : registry_(registry), units_(units) {}

    // Parents first, then the class's unit, then the classes of its class-typed properties.
    // A class already walked adds nothing new, so the walk does not take it again.
    void Walk(const RegisteredClass& c) {
        // Marking the class before its parent and properties are followed ends the recursion when
        // two classes refer to each other. The set holds addresses, so the registry's entries must
        // stay where they are during the walk.
        if (!walked_.insert(&c).second)
            return;
        if (!c.parent.empty() && c.parent != c.name)
            if (const RegisteredClass* parent = registry_.Find(c.parent))
                Walk(*parent);
        Append(ShortString(c.unit));
        for (const PublishedProperty& property : registry_.PublishedProperties(c))
            if (property.kind == TTypeKind::Class)
                if (const RegisteredClass* type = registry_.Find(property.typeName))
                    Walk(*type);
    }

private:
    void Append(const ShortString& unit) {
        // The first listing keeps its place and spelling. Since the list starts with the fixed
        // units, a registered class from "CLASSES" adds nothing after "Classes".
        for (const ShortString& listed : units_)
            if (SameText(listed, unit))
                return;
        units_.push_back(unit);
    }

    const ClassRegistry& registry_;
    std::vector<ShortString>& units_;
    std::set<const RegisteredClass*> walked_;
};

} // namespace

ShortString ComponentUnitName(const ShortString& fileName) {
    ShortString name = ExtractFileName(fileName);
    // Pos counts from 1 and gives 0 when there is no dot, in which case the name stays whole. The
    // 4 covers the dot and three characters.
    if (const int dot = Pos(".", name); dot > 0)
        Delete(name, dot, 4);
    return name;
}

std::vector<ShortString> ComponentUsesUnits(const ShortString& ancestor,
                                            const ClassRegistry& registry) {
    std::vector<ShortString> units(std::begin(FixedUnits), std::end(FixedUnits));
    if (const RegisteredClass* known = registry.Find(ancestor.View()))
        UsesWalk(registry, units).Walk(*known);
    return units;
}

std::vector<std::string> UsesClauseLines(const std::vector<ShortString>& units) {
    std::vector<std::string> lines;
    std::string line = "  ";
    int column = 2;
    // The last unit is left to the code after the loop, because it takes ";" instead of ", " and
    // never starts a new line.
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        line += units[i].View();
        line += ", ";
        column += units[i].Length() + 2;
        // The test comes after the unit is added, so a line may run past the limit. The nine fixed
        // units reach column 71 with "Controls, " and 78 with "Forms, ", so the line ends there
        // and "Dialogs" opens the next.
        if (column > UsesLineLimit) {
            lines.push_back(line);
            line = "  ";
            column = 2;
        }
    }
    if (!units.empty())
        line += units.back().View();
    lines.push_back(line + ";");
    return lines;
}

std::string PascalStringContents(const ShortString& text) {
    std::string contents;
    // ShortString characters are numbered from 1. The result is a std::string, so the doubled
    // apostrophes cannot push it over the 255 character limit.
    for (int i = 1; i <= text.Length(); ++i) {
        contents += text[i];
        if (text[i] == '\'')
            contents += '\'';
    }
    return contents;
}

std::vector<std::string> ComponentUnitLines(const ComponentChoices& choices,
                                            const ClassRegistry& registry) {
    const std::string c = choices.className.Str();
    const std::string ancestor = choices.ancestor.Str();
    std::vector<std::string> lines;
    const auto add = [&lines](const std::string& line) { lines.push_back(line); };

    add("unit " + ComponentUnitName(choices.fileName).Str() + ";");
    add("interface");
    add("uses");
    for (const std::string& line : UsesClauseLines(ComponentUsesUnits(choices.ancestor, registry)))
        add(line);
    add("");
    add("Type");
    add("  " + c + " = class(" + ancestor + ")");
    add("    private");
    add("      { Private declarations }");
    add("    protected");
    add("      { Protected declarations }");
    add("    public");
    add("      { Public declarations }");
    add("    published");
    add("      { Published declarations }");
    add("    end {" + c + "};");
    add("");
    add("procedure Register;");
    add("");
    add("implementation");
    add("");
    add("procedure Register;");
    add("begin");
    // The page name stands inside a Pascal literal, so a page called Bob's has to be written as
    // 'Bob''s'. The class name is an identifier and goes in as it is.
    add("  RegisterComponents('" + PascalStringContents(choices.palettePage) + "', [" + c + "]);");
    add("end;");
    add("");
    add("end.");
    return lines;
}

std::string ComponentUnitText(const ComponentChoices& choices, const ClassRegistry& registry) {
    std::string text;
    for (const std::string& line : ComponentUnitLines(choices, registry)) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace oriel
