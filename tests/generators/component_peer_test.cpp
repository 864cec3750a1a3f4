// Free Pascal compiles the unit of every ancestor the registry knows, in Delphi mode, against
// stub units that the test writes from the registry itself: one unit per unit name with the
// classes the registry places there, each with its published class-typed properties. So a
// class missing from the uses clause, or placed in the wrong unit, fails to compile.
#include "component_test_support.h"

#include "generators/component_form.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace oriel::component_test {
namespace {

using test::HaveProgram;
using test::ProgramRun;
using test::RunShell;
using test::ShellQuoted;
using test::TempDirectory;

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The units of the fixed part of the clause that no registered class lives in.
const char* const PlainUnits[] = {"SysUtils", "WinTypes", "WinProcs", "Messages"};

class StubUnits {
public:
    explicit StubUnits(const ClassRegistry& registry) : registry_(registry) {
        for (const RegisteredClass& registered : registry.Classes())
            byUnit_[Lower(registered.unit)].push_back(&registered);
    }

    // The stub units' sources by file name.
    std::map<std::string, std::string> Sources() {
        std::map<std::string, std::string> sources;
        for (const char* unit : PlainUnits)
            sources[Lower(unit) + ".pas"] =
                std::string("unit ") + unit + ";\ninterface\nimplementation\nend.\n";
        for (const auto& [unit, classes] : byUnit_)
            sources[unit + ".pas"] = Source(unit, classes);
        return sources;
    }

private:
    // A class comes after the classes of its unit that it derives from or names in a
    // property; classes named before they are declared get a forward declaration.
    std::string Source(const std::string& unit,
                       const std::vector<const RegisteredClass*>& classes) {
        std::set<std::string> uses;
        std::string declarations;
        std::set<const RegisteredClass*> declared;
        for (const RegisteredClass* registered : classes)
            Declare(*registered, unit, declared, uses, declarations);
        std::string forwards;
        for (const RegisteredClass* registered : classes)
            forwards += "  " + registered->name + " = class;\n";
        std::string text = "unit " + classes.front()->unit + ";\n{$M+}\ninterface\n";
        uses.erase(unit);
        if (!uses.empty()) {
            text += "uses";
            const char* separator = " ";
            for (const std::string& used : uses) {
                text += separator + used;
                separator = ", ";
            }
            text += ";\n";
        }
        text += "type\n" + forwards + declarations;
        if (unit == "classes")
            text += "  TComponentClass = class of TComponent;\n\n"
                    "procedure RegisterComponents(const Page: string;\n"
                    "  const ComponentClasses: array of TComponentClass);\n";
        text += "\nimplementation\n\n";
        if (unit == "classes")
            text += "procedure RegisterComponents(const Page: string;\n"
                    "  const ComponentClasses: array of TComponentClass);\nbegin\nend;\n\n";
        return text + "end.\n";
    }

    void Declare(const RegisteredClass& registered, const std::string& unit,
                 std::set<const RegisteredClass*>& declared, std::set<std::string>& uses,
                 std::string& declarations) {
        if (!declared.insert(&registered).second)
            return;
        const RegisteredClass* parent = registry_.Find(registered.parent);
        if (parent) {
            if (Lower(parent->unit) == unit)
                Declare(*parent, unit, declared, uses, declarations);
            else
                uses.insert(Lower(parent->unit));
        }
        std::string fields, properties;
        for (const PublishedProperty& property : registered.ownProperties) {
            const RegisteredClass* type = registry_.Find(property.typeName);
            if (type && Lower(type->unit) != unit)
                uses.insert(Lower(type->unit));
            fields += "    F" + property.name + ": " + property.typeName + ";\n";
            properties += "    property " + property.name + ": " + property.typeName + " read F" +
                          property.name + ";\n";
        }
        declarations += "  " + registered.name + " = class(" +
                        (parent ? parent->name : std::string("TObject")) + ")\n";
        if (!fields.empty())
            declarations += "  private\n" + fields + "  published\n" + properties;
        declarations += "  end;\n";
    }

    const ClassRegistry& registry_;
    std::map<std::string, std::vector<const RegisteredClass*>> byUnit_;
};

class ComponentPeer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!HaveProgram("fpc"))
            return;
        stubs_ = new TempDirectory;
        std::string program = "program AllStubs;\nuses ";
        const char* separator = "";
        for (const auto& [file, source] : StubUnits(ComponentLibraryClasses()).Sources()) {
            ReplaceFileAtomically(stubs_->File(file), source);
            program += separator + file.substr(0, file.size() - 4);
            separator = ", ";
        }
        ReplaceFileAtomically(stubs_->File("allstubs.pas"), program + ";\nbegin\nend.\n");
        const ProgramRun built = Fpc(stubs_->Path(), "allstubs.pas");
        if (built.status != 0)
            setupFailure_ = "the stub units did not compile:\n" + built.out;
    }
    static void TearDownTestSuite() {
        delete stubs_;
        stubs_ = nullptr;
    }
    void SetUp() override {
        ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
        ASSERT_EQ(setupFailure_, "");
    }

    // The compiler run in the stubs' directory, which also takes the compiled units.
    static ProgramRun Fpc(const std::string& directory, const std::string& file) {
        return RunShell("cd " + ShellQuoted(directory) + " && fpc -Mdelphi -vew " +
                        ShellQuoted(file) + " 2>&1");
    }

    // Compiles the unit of those values, named as its unit name.
    static ProgramRun Compile(const ComponentChoices& choices) {
        const std::string file = ComponentUnitName(choices.fileName).Str() + ".PAS";
        ReplaceFileAtomically(stubs_->File(file),
                              ComponentUnitText(choices, ComponentLibraryClasses()));
        return Fpc(stubs_->Path(), file);
    }

    static inline TempDirectory* stubs_ = nullptr;
    static inline std::string setupFailure_;
};

TEST_F(ComponentPeer, TheUnitOfEveryListedAncestorCompiles) {
    for (const char* ancestor : ComponentAncestorNames) {
        SCOPED_TRACE(ancestor);
        const ProgramRun compiled = Compile({"TNew", ancestor, "O'Brien", "NEWUNIT.PAS"});
        EXPECT_EQ(compiled.status, 0) << compiled.out;
    }
}

TEST_F(ComponentPeer, AnAncestorInOtherLetterCasesCompiles) {
    for (const char* ancestor : {"tbitbtn", "TDBGRID", "tOutline"}) {
        SCOPED_TRACE(ancestor);
        const ProgramRun compiled = Compile({"TNew", ancestor, "Oriel", "C:\\WORK\\NEWUNIT.PAS"});
        EXPECT_EQ(compiled.status, 0) << compiled.out;
    }
}

// The stubs declare no class twice: the ancestor's unit left out of the clause fails.
TEST_F(ComponentPeer, TheCompilerRejectsAUnitWithoutItsAncestorsUnit) {
    std::string text =
        ComponentUnitText({"TNew", "TBitBtn", "Oriel", "NEWUNIT.PAS"}, ComponentLibraryClasses());
    const std::string buttons = ", Buttons;";
    ASSERT_NE(text.find(buttons), std::string::npos) << text;
    text.replace(text.find(buttons), buttons.size(), ";");
    ReplaceFileAtomically(stubs_->File("NEWUNIT.PAS"), text);
    const ProgramRun compiled = Fpc(stubs_->Path(), "NEWUNIT.PAS");
    EXPECT_NE(compiled.status, 0);
    EXPECT_NE(compiled.out.find("TBitBtn"), std::string::npos) << compiled.out;
}

} // namespace
} // namespace oriel::component_test
