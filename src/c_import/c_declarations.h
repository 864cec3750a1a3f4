// The declarations of a C header: types, records, enumerations, typedefs, functions.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace oriel::c_import {

struct RecordDecl;
struct EnumDecl;
struct TypedefDecl;

enum class TypeKind {
    Void,
    Integer,  // `name` is the canonical spelling: "int", "unsigned long", "char"...
    Floating, // "float", "double", "long double"
    Bool,
    VaList,
    Pointer,
    Array,
    Function,
    Record,
    Enum,
    Typedef,
    Unsupported // `name` says what: "_Complex", "__int128"...
};

struct CType;
using TypePtr = std::shared_ptr<const CType>;

struct Parameter {
    std::string name;
    TypePtr type;
};

struct CType {
    TypeKind kind = TypeKind::Void;
    bool isConst = false;
    std::string name;
    TypePtr target;           // pointed to, element, returned
    std::int64_t length = -1; // of an array; -1 when not given
    std::vector<Parameter> parameters;
    bool variadic = false;
    bool prototyped = true;
    RecordDecl* record = nullptr;
    EnumDecl* enumeration = nullptr;
    TypedefDecl* typedefDecl = nullptr;
};

struct Place {
    int file = 0;
    int line = 0;
    int column = 0;
};

struct Field {
    std::string name; // empty for an anonymous record or union member
    TypePtr type;
    int bitWidth = -1; // a bit-field's width
};

struct RecordDecl {
    std::string tag; // empty when anonymous
    bool isUnion = false;
    bool complete = false;
    std::vector<Field> fields;
    Place place;
};

struct Enumerator {
    std::string name;
    std::int64_t value = 0;
};

struct EnumDecl {
    std::string tag;
    std::vector<Enumerator> enumerators;
    bool complete = false;
    Place place;
};

struct TypedefDecl {
    std::string name;
    TypePtr type;
    Place place;
};

struct FunctionDecl {
    std::string name;
    TypePtr type; // of kind Function
    bool hasBody = false;
    Place place;
};

struct VariableDecl {
    std::string name;
    TypePtr type;
    Place place;
};

// What a header declares, in order; the containers keep their elements in place.
struct TranslationUnit {
    std::deque<RecordDecl> records;
    std::deque<EnumDecl> enumerations;
    std::deque<TypedefDecl> typedefs;
    std::deque<FunctionDecl> functions;
    std::deque<VariableDecl> variables;
    std::vector<const FunctionDecl*> functionOrder;
};

// The type a typedef chain ends in.
inline const CType& Resolved(const CType& type) {
    const CType* current = &type;
    while (current->kind == TypeKind::Typedef)
        current = current->typedefDecl->type.get();
    return *current;
}

} // namespace oriel::c_import
