// The component library's registry of classes with what their run-time type information tells:
// the class's own name, its parent's, the unit that declares it and its published properties.
// Names are found without regard to the case of the ASCII letters.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace oriel {

// The kinds of the type information, as far as published properties use them.
enum class TTypeKind { Integer, Char, Enumeration, Float, String, Set, Class, Method };

struct PublishedProperty {
    std::string name;
    TTypeKind kind;
    std::string typeName;
};

struct RegisteredClass {
    std::string name;
    std::string parent; // empty when the type has no parent type
    std::string unit;
    // The properties the class itself publishes, in declaration order.
    std::vector<PublishedProperty> ownProperties;
};

class ClassRegistry {
public:
    // Reads a table of the form the component library's table is written in (see
    // class_registry_table.cpp); raises Exception naming the line of the first fault.
    static ClassRegistry FromTable(std::string_view table);

    // The class of that name, ignoring the case of the ASCII letters; null when unknown.
    const RegisteredClass* Find(std::string_view name) const;
    // The published properties of the class in the order of its type information: those of
    // its registered ancestors first, then its own; a name published again keeps its place.
    std::vector<PublishedProperty> PublishedProperties(const RegisteredClass& registered) const;
    // Every class, in table order.
    const std::vector<RegisteredClass>& Classes() const { return classes_; }

private:
    std::vector<RegisteredClass> classes_;
    std::unordered_map<std::string, std::size_t> byName_; // upper-case name -> index
};

// The registry of the component library, read from its table on first use.
const ClassRegistry& ComponentLibraryClasses();

// The component library's table as text.
extern const char* const ComponentLibraryClassTable;

} // namespace oriel
