// A form description: the tree of component records that a form file holds, each with its
// properties in the order in which they are written.
#pragma once

#include "form_file/form_extended.h"
#include "platform/short_string.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace oriel {

class FormValue;

struct FormIdentifier {
    ShortString text;
    friend bool operator==(const FormIdentifier&, const FormIdentifier&) = default;
};

struct FormBinary {
    std::string bytes;
    friend bool operator==(const FormBinary&, const FormBinary&) = default;
};

struct FormSet {
    std::vector<ShortString> members; // in the order of the set type's declaration
    friend bool operator==(const FormSet&, const FormSet&) = default;
};

struct FormList {
    std::vector<FormValue> items;
    friend bool operator==(const FormList&, const FormList&);
};

// A property value: an integer, an extended number, a string, an identifier (enumeration
// value, colour, component reference, event handler), a boolean, binary data, a set or a
// list of values.
class FormValue {
public:
    enum class Kind { Integer, Float, String, Identifier, Boolean, Binary, Set, List };

    static FormValue Integer(std::int32_t value) { return Make(value); }
    static FormValue Float(const Extended80& value) { return Make(value); }
    static FormValue String(const ShortString& text) { return Make(text); }
    static FormValue Identifier(const ShortString& text) { return Make(FormIdentifier{text}); }
    static FormValue Boolean(bool value) { return Make(value); }
    static FormValue Binary(std::string bytes) { return Make(FormBinary{std::move(bytes)}); }
    static FormValue Set(std::vector<ShortString> members) {
        return Make(FormSet{std::move(members)});
    }
    static FormValue List(std::vector<FormValue> items) { return Make(FormList{std::move(items)}); }

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    std::int32_t AsInteger() const { return std::get<std::int32_t>(value_); }
    const Extended80& AsFloat() const { return std::get<Extended80>(value_); }
    const ShortString& AsString() const { return std::get<ShortString>(value_); }
    const ShortString& AsIdentifier() const { return std::get<FormIdentifier>(value_).text; }
    bool AsBoolean() const { return std::get<bool>(value_); }
    const std::string& AsBinary() const { return std::get<FormBinary>(value_).bytes; }
    const std::vector<ShortString>& AsSet() const { return std::get<FormSet>(value_).members; }
    const std::vector<FormValue>& AsList() const { return std::get<FormList>(value_).items; }

    friend bool operator==(const FormValue&, const FormValue&) = default;

private:
    // Alternatives in the order of Kind.
    using Storage = std::variant<std::int32_t, Extended80, ShortString, FormIdentifier, bool,
                                 FormBinary, FormSet, FormList>;
    FormValue() = default;
    template <typename T> static FormValue Make(T value) {
        FormValue result;
        result.value_.emplace<T>(std::move(value));
        return result;
    }

    Storage value_;
};

struct FormProperty {
    ShortString name; // dotted for a property of an owned object: "Font.Color"
    FormValue value;
    friend bool operator==(const FormProperty&, const FormProperty&) = default;
};

struct FormComponent {
    ShortString className;
    ShortString name; // may be empty
    std::vector<FormProperty> properties;
    std::vector<FormComponent> children;

    FormComponent() = default;
    FormComponent(const ShortString& className, const ShortString& name)
        : className(className), name(name) {}

    // Appends a property; returns the record, so that calls chain.
    FormComponent& Add(const ShortString& propertyName, FormValue value);
    // Replaces the value of the named property, or appends it when the record has none.
    FormComponent& Set(const ShortString& propertyName, FormValue value);
    // The named property's value; null when the record has none.
    const FormValue* Find(const ShortString& propertyName) const;
    // Appends a child record and returns it.
    FormComponent& AddChild(FormComponent child);

    friend bool operator==(const FormComponent&, const FormComponent&) = default;
};

} // namespace oriel
