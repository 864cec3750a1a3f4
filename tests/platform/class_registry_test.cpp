// The class registry read from its table, and the component library's table itself.
#include "platform/class_registry.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <set>

namespace oriel {
namespace {

// The raw string opens with a line break, so the table also covers an empty line. TButton
// publishes Font again and has one ";" without a space after it, and the "-" of TFont stands for
// having no parent.
const char* const Table = R"(
# a comment line
TPersistent  TObject      Classes
TComponent   TPersistent  Classes    # a comment after a class
TControl     TComponent   Controls   Font: class TFont; Caption: string TCaption
TButton      TControl     StdCtrls   Cancel: enumeration Boolean;Font: class TFont; Default: enumeration Boolean
TFont        -            Graphics
)";

std::vector<std::string> Names(const std::vector<PublishedProperty>& properties) {
    std::vector<std::string> names;
    for (const PublishedProperty& property : properties)
        names.push_back(property.name);
    return names;
}

// Only the five class lines count as entries; the empty line and both kinds of comment add
// nothing.
TEST(ClassRegistry, ReadsClassesWithParentUnitAndProperties) {
    const ClassRegistry registry = ClassRegistry::FromTable(Table);
    ASSERT_EQ(registry.Classes().size(), 5u);
    const RegisteredClass* control = registry.Find("TControl");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->name, "TControl");
    EXPECT_EQ(control->parent, "TComponent");
    EXPECT_EQ(control->unit, "Controls");
    ASSERT_EQ(control->ownProperties.size(), 2u);
    EXPECT_EQ(control->ownProperties[0].name, "Font");
    EXPECT_EQ(control->ownProperties[0].kind, TTypeKind::Class);
    EXPECT_EQ(control->ownProperties[0].typeName, "TFont");
    EXPECT_EQ(control->ownProperties[1].kind, TTypeKind::String);
    EXPECT_EQ(control->ownProperties[1].typeName, "TCaption");
    // The "-" of the table is read as an empty parent name.
    EXPECT_EQ(registry.Find("TFont")->parent, "");
    EXPECT_EQ(registry.Find("TPersistent")->parent, "TObject");
    // TObject appears only as a parent, so it has no entry of its own and Find gives null.
    EXPECT_EQ(registry.Find("TObject"), nullptr);
}

TEST(ClassRegistry, FindsNamesIgnoringOnlyTheCaseOfAsciiLetters) {
    const ClassRegistry registry = ClassRegistry::FromTable(Table);
    // The pointers are compared, so each spelling must lead to the very same entry, not just to an
    // equal one.
    for (const char* name : {"TButton", "tbutton", "TBUTTON", "tBuTtOn"})
        EXPECT_EQ(registry.Find(name), registry.Find("TButton")) << name;
    // Near misses must fail: a trailing space, a missing last letter, no name at all and one
    // letter too many.
    for (const char* name : {"TButton ", "TButto", "", "TButtonX"})
        EXPECT_EQ(registry.Find(name), nullptr) << name;
}

// Inherited properties come first; one published again keeps its place.
TEST(ClassRegistry, PublishedPropertiesFollowTheTypeInformation) {
    // TControl contributes Font and Caption, then TButton adds Cancel, Font and Default. The
    // second Font does not move to the end, so the order is Font, Caption, Cancel, Default.
    const ClassRegistry registry = ClassRegistry::FromTable(Table);
    EXPECT_EQ(Names(registry.PublishedProperties(*registry.Find("TButton"))),
              (std::vector<std::string>{"Font", "Caption", "Cancel", "Default"}));
    // Neither TComponent nor its ancestor TPersistent lists a property, so the walk up the parents
    // ends with an empty list.
    EXPECT_TRUE(registry.PublishedProperties(*registry.Find("TComponent")).empty());
}

TEST(ClassRegistry, AFaultyTableIsRefusedWithItsLine) {
    const struct {
        const char* table;
        const char* message;
    } cases[] = {
        {"TA TB", "class table line 1: a class needs its name, its parent and its unit"},
        {"\nTA - U Font TFont", "class table line 2: property \"Font TFont\" has no \":\""},
        {"TA - U Font: record TFont", "class table line 1: unknown type kind \"record\""},
        {"TA - U Font: class",
         "class table line 1: property \"Font: class\" is not \"Name: kind Type\""},
        {"TA - U Font: class TFont extra",
         "class table line 1: property \"Font: class TFont extra\" is not \"Name: kind Type\""},
        {"TA - U\n#\nta - V", "class table line 3: class ta is listed twice"},
        {"TA TB U\nTB TA V", "class table: TA is an ancestor of itself"},
        {"TA TA U", "class table: TA is an ancestor of itself"},
    };
    for (const auto& c : cases) {
        try {
            ClassRegistry::FromTable(c.table);
            // Reached only if the table was accepted; the failure is recorded and the loop goes on
            // with the next case.
            ADD_FAILURE() << "accepted: " << c.table;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message) << c.table;
        }
    }
}

// Every parent and every class-typed property's type of the library's table is a class of
// the table, so a walk never falls off it; only TObject stands outside.
TEST(ClassRegistry, TheComponentLibraryTableIsClosed) {
    const ClassRegistry& registry = ComponentLibraryClasses();
    // The lower bound keeps the loop below from passing on an empty or badly cut table.
    EXPECT_GT(registry.Classes().size(), 110u);
    for (const RegisteredClass& registered : registry.Classes()) {
        SCOPED_TRACE(registered.name);
        EXPECT_FALSE(registered.unit.empty());
        if (registered.parent != "TObject") {
            EXPECT_NE(registry.Find(registered.parent), nullptr) << registered.parent;
        }
        // The library's table is expected to list class-typed properties alone, which is why each
        // type name can be looked up as a class.
        for (const PublishedProperty& property : registered.ownProperties) {
            EXPECT_EQ(property.kind, TTypeKind::Class) << property.name;
            EXPECT_NE(registry.Find(property.typeName), nullptr) << property.typeName;
        }
    }
    EXPECT_EQ(registry.Find("TPersistent")->parent, "TObject");
}

} // namespace
} // namespace oriel
