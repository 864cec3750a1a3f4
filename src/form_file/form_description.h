// A form description: the tree of component records that a form file holds, each with its
// properties in the order in which they are written.
#pragma once

#include "form_file/form_extended.h"
#include "platform/short_string.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace oriel {

class FormValue;
struct FormProperty;

struct FormIdentifier {
    ShortString text; // identifiers joined by "." for a reference into another record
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

// The later IDEs' numbers and strings, each as it is stored.
struct FormInt64 {
    std::int64_t value;
    friend bool operator==(const FormInt64&, const FormInt64&) = default;
};
struct FormQWord {
    std::uint64_t value;
    friend bool operator==(const FormQWord&, const FormQWord&) = default;
};
struct FormSingle {
    std::uint32_t bits; // the IEEE single-precision number
    friend bool operator==(const FormSingle&, const FormSingle&) = default;
};
struct FormCurrency {
    std::int64_t tenThousandths;
    friend bool operator==(const FormCurrency&, const FormCurrency&) = default;
};
struct FormDate {
    std::uint64_t bits; // the IEEE double-precision number of days since 30 December 1899
    friend bool operator==(const FormDate&, const FormDate&) = default;
};
struct FormWideString {
    std::u16string units; // UTF-16 code units
    friend bool operator==(const FormWideString&, const FormWideString&) = default;
};
struct FormUtf8String {
    std::string bytes;
    friend bool operator==(const FormUtf8String&, const FormUtf8String&) = default;
};
struct FormNil {
    friend bool operator==(const FormNil&, const FormNil&) = default;
};

// An item of a collection: its properties, after the order value a later IDE may give it.
// Its members are made and destroyed out of line, after FormProperty is complete: the values
// that hold collections are made inline before that.
struct FormCollectionItem {
    std::optional<std::int32_t> order;
    std::vector<FormProperty> properties;

    FormCollectionItem();
    FormCollectionItem(std::optional<std::int32_t> order, std::vector<FormProperty> properties);
    FormCollectionItem(const FormCollectionItem&);
    FormCollectionItem(FormCollectionItem&&) noexcept;
    FormCollectionItem& operator=(const FormCollectionItem&);
    FormCollectionItem& operator=(FormCollectionItem&&) noexcept;
    ~FormCollectionItem();
    friend bool operator==(const FormCollectionItem&, const FormCollectionItem&);
};
struct FormCollection {
    std::vector<FormCollectionItem> items;
    friend bool operator==(const FormCollection&, const FormCollection&) = default;
};

// A property value: an integer, an extended number, a string, an identifier (enumeration
// value, colour, component reference, event handler), a boolean, binary data, a set or a
// list of values; and the values only later IDEs write: 64-bit integers, single, currency
// and date numbers, strings over 255 characters, wide and UTF-8 strings, nil and
// collections.
class FormValue {
public:
    enum class Kind {
        Integer,
        Float,
        String,
        Identifier,
        Boolean,
        Binary,
        Set,
        List,
        Int64,
        QWord,
        Single,
        Currency,
        Date,
        WideString,
        Utf8String,
        Nil,
        Collection,
    };

    static FormValue Integer(std::int32_t value) { return Make(value); }
    static FormValue Float(const Extended80& value) { return Make(value); }
    static FormValue String(std::string text) { return Make(std::move(text)); }
    static FormValue String(const char* text) { return Make(std::string(text)); }
    static FormValue String(const ShortString& text) { return Make(text.Str()); }
    static FormValue Identifier(const ShortString& text) { return Make(FormIdentifier{text}); }
    static FormValue Boolean(bool value) { return Make(value); }
    static FormValue Binary(std::string bytes) { return Make(FormBinary{std::move(bytes)}); }
    static FormValue Set(std::vector<ShortString> members) {
        return Make(FormSet{std::move(members)});
    }
    static FormValue List(std::vector<FormValue> items) { return Make(FormList{std::move(items)}); }
    static FormValue Int64(std::int64_t value) { return Make(FormInt64{value}); }
    static FormValue QWord(std::uint64_t value) { return Make(FormQWord{value}); }
    static FormValue Single(std::uint32_t bits) { return Make(FormSingle{bits}); }
    static FormValue Currency(std::int64_t tenThousandths) {
        return Make(FormCurrency{tenThousandths});
    }
    static FormValue Date(std::uint64_t bits) { return Make(FormDate{bits}); }
    static FormValue WideString(std::u16string units) {
        return Make(FormWideString{std::move(units)});
    }
    static FormValue Utf8String(std::string bytes) {
        return Make(FormUtf8String{std::move(bytes)});
    }
    static FormValue Nil() { return Make(FormNil{}); }
    static FormValue Collection(std::vector<FormCollectionItem> items) {
        return Make(FormCollection{std::move(items)});
    }

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    std::int32_t AsInteger() const { return std::get<std::int32_t>(value_); }
    const Extended80& AsFloat() const { return std::get<Extended80>(value_); }
    const std::string& AsString() const { return std::get<std::string>(value_); }
    const ShortString& AsIdentifier() const { return std::get<FormIdentifier>(value_).text; }
    bool AsBoolean() const { return std::get<bool>(value_); }
    const std::string& AsBinary() const { return std::get<FormBinary>(value_).bytes; }
    const std::vector<ShortString>& AsSet() const { return std::get<FormSet>(value_).members; }
    const std::vector<FormValue>& AsList() const { return std::get<FormList>(value_).items; }
    std::int64_t AsInt64() const { return std::get<FormInt64>(value_).value; }
    std::uint64_t AsQWord() const { return std::get<FormQWord>(value_).value; }
    std::uint32_t AsSingleBits() const { return std::get<FormSingle>(value_).bits; }
    std::int64_t AsCurrency() const { return std::get<FormCurrency>(value_).tenThousandths; }
    std::uint64_t AsDateBits() const { return std::get<FormDate>(value_).bits; }
    const std::u16string& AsWideString() const { return std::get<FormWideString>(value_).units; }
    const std::string& AsUtf8String() const { return std::get<FormUtf8String>(value_).bytes; }
    const std::vector<FormCollectionItem>& AsCollection() const {
        return std::get<FormCollection>(value_).items;
    }

    friend bool operator==(const FormValue&, const FormValue&) = default;

private:
    // Alternatives in the order of Kind.
    using Storage =
        std::variant<std::int32_t, Extended80, std::string, FormIdentifier, bool, FormBinary,
                     FormSet, FormList, FormInt64, FormQWord, FormSingle, FormCurrency, FormDate,
                     FormWideString, FormUtf8String, FormNil, FormCollection>;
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

// What a later IDE's record header adds to the class and the name: the record is inherited
// from the ancestor form, is an inline frame, has its position among its siblings.
struct FormRecordFlags {
    bool inherited = false;
    bool isInline = false;
    std::optional<std::int32_t> childPosition;

    bool Any() const { return inherited || isInline || childPosition.has_value(); }
    friend bool operator==(const FormRecordFlags&, const FormRecordFlags&) = default;
};

struct FormComponent {
    ShortString className;
    ShortString name; // may be empty
    FormRecordFlags flags;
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
