/*
 * Turns a parsed C translation unit into the text of a Pascal import unit, together with the list
 * of records whose layout can be checked. Names are claimed first, then types are written depth
 * first into typeLines_, so that a type used by value stands before its user. Pointers need just a
 * name: their targets wait in queue_ until Drain declares them, which lets records refer to each
 * other. A construct without a Pascal form throws Untranslatable, and the declaration being
 * written becomes a comment instead. Write buffers the sections and joins them last, because
 * variables and functions can still add types.
 */
#include "c_import/pascal_unit_writer.h"

#include "c_import/c_layout.h"
#include "platform/ascii_characters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace oriel::c_import {
namespace {

// Text safe inside a { } comment.
std::string CommentText(std::string text) {
    // A closing brace would end the comment early and an opening one can start a nested comment,
    // so both become parentheses. A line break becomes a space to keep the comment on one line.
    for (char& c : text)
        if (c == '}' || c == '{' || c == '\n')
            c = c == '\n' ? ' ' : (c == '}' ? ')' : '(');
    // The cut is made after 200 bytes, so the longest result is 203 with the dots.
    if (text.size() > 200)
        text = text.substr(0, 200) + "...";
    return text;
}

// Printable ASCII goes inside quotes and other bytes become #N codes outside them, with the quotes
// closed and reopened as needed. The bytes a, line feed, b give 'a'#10'b'. Reading the bytes as
// unsigned char keeps values from 128 up positive.
std::string PascalString(const std::string& bytes) {
    if (bytes.empty())
        return "''";
    std::string text;
    bool quoted = false;
    for (unsigned char c : bytes) {
        if (c >= 32 && c < 127) {
            if (!quoted) {
                text += '\'';
                quoted = true;
            }
            // A quote inside a Pascal string is written twice.
            text += c == '\'' ? std::string("''") : std::string(1, static_cast<char>(c));
        } else {
            if (quoted) {
                text += '\'';
                quoted = false;
            }
            text += '#';
            text += std::to_string(c);
        }
    }
    if (quoted)
        text += '\'';
    return text;
}

// Maps the spelling of a C integer type to its ctypes name. Ref looks names up with at(), so a
// spelling that is not in this table raises std::out_of_range instead of Untranslatable.
const std::map<std::string, std::string>& IntegerNames() {
    static const std::map<std::string, std::string> names = {{"char", "cchar"},
                                                             {"signed char", "cschar"},
                                                             {"unsigned char", "cuchar"},
                                                             {"short", "cshort"},
                                                             {"unsigned short", "cushort"},
                                                             {"int", "cint"},
                                                             {"unsigned int", "cuint"},
                                                             {"long", "clong"},
                                                             {"unsigned long", "culong"},
                                                             {"long long", "clonglong"},
                                                             {"unsigned long long", "culonglong"}};
    return names;
}

// The system's typedefs that ctypes or the system unit name.
const std::map<std::string, std::string>& SystemTypedefNames() {
    // Consulted for typedefs from outside the library's own headers. A library's own typedef
    // called size_t is declared like its other typedefs.
    static const std::map<std::string, std::string> names = {
        {"size_t", "csize_t"},        {"ssize_t", "PtrInt"},    {"ptrdiff_t", "PtrInt"},
        {"intptr_t", "PtrInt"},       {"uintptr_t", "PtrUInt"}, {"int8_t", "cint8"},
        {"uint8_t", "cuint8"},        {"int16_t", "cint16"},    {"uint16_t", "cuint16"},
        {"int32_t", "cint32"},        {"uint32_t", "cuint32"},  {"int64_t", "cint64"},
        {"uint64_t", "cuint64"},      {"off_t", "coff_t"},      {"va_list", "Pointer"},
        {"__gnuc_va_list", "Pointer"}};
    return names;
}

// The ctypes and system names whose pointer type those units declare.
const std::map<std::string, std::string>& KnownPointers() {
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> map = {{"Pointer", "PPointer"},
                                                  {"PAnsiChar", "PPAnsiChar"},
                                                  {"PtrInt", "PPtrInt"},
                                                  {"PtrUInt", "PPtrUInt"},
                                                  {"clongdouble", "Pclongdouble"}};
        // These pointer names are the type's name with a leading p, so cint maps to pcint. The
        // entries above do not follow that pattern.
        for (const char* name :
             {"cint8",   "cuint8", "cchar",   "cschar",    "cuchar",     "cint16",
              "cuint16", "cshort", "cushort", "cint32",    "cuint32",    "cint",
              "cuint",   "cint64", "cuint64", "clonglong", "culonglong", "clong",
              "culong",  "cfloat", "cdouble", "csize_t"})
            map[name] = std::string("p") + name;
        return map;
    }();
    return names;
}

// Words that open a section of a record in delphi mode, and the type of a union's variant
// selector (a field so named would be taken for the selector), so a field cannot be called so.
bool IsReservedFieldName(const std::string& lower) {
    // Entries are lower case, and so must the argument be.
    static const std::set<std::string> directives = {"private", "protected", "public", "published",
                                                     "strict",  "automated", "integer"};
    return directives.count(lower) != 0;
}

// A struct declared but never defined, named directly or through typedefs.
bool IsOpaque(const CType& type) {
    const CType& resolved = Resolved(type);
    return resolved.kind == TypeKind::Record && !resolved.record->complete;
}

// Where the fields of a record being written are listed: their paths so far in both languages.
struct FieldPaths {
    // Shared by the nested records written inline, so that their fields land in the same list as
    // those of the outer record. The prefixes are copied and grow by one part per level.
    std::vector<RecordFields::Path>* out;
    std::string pascalPrefix;
    std::string cPrefix;
};

// A declaration that cannot be written, and why.
struct Untranslatable {
    // Thrown while a type is turned into text and caught in DeclareRecord, DeclareTypedef,
    // WriteVariables and WriteFunctions, so the cost is one declaration and not the whole unit.
    // The reason ends up in the comment that replaces the declaration.
    std::string reason;
};

// Holds the state of one unit while it is being written. The sets and maps grow across the
// methods, so the order of calls in Write decides which declaration gets a wanted name and where
// its text lands.
class UnitWriter {
public:
    // The four arguments are kept by reference and must outlive the writer.
    UnitWriter(const TranslationUnit& unit, const Preprocessor& preprocessor, const Parser& parser,
               const UnitOptions& options)
        : unit_(unit), preprocessor_(preprocessor), parser_(parser), options_(options) {}

    // To be called once per writer: it fills the members as it goes and moves records_ out at the
    // end.
    PascalUnit Write();

private:
    // Tells whether a declaration comes from the library's own headers. The file number indexes
    // Files() directly, so it must be a valid index; WriteMacros tests for numbers below 1 before
    // it does the same lookup.
    bool Own(const Place& place) const {
        return preprocessor_.Files()[static_cast<std::size_t>(place.file)].own;
    }
    std::string Claim(const std::string& wanted);
    void NameDeclarations();
    std::string RecordName(const RecordDecl& record);
    std::string EnumName(const EnumDecl& enumeration);
    std::string TypedefName(const TypedefDecl& typedefDecl);

    std::string Ref(const CType& type);
    std::string PointerTo(const CType& target);
    std::string PointerName(const std::string& target, const std::string& forward,
                            const void* declaration);
    std::string ArrayText(const CType& type);
    // The name of a type declared for an array that a pointer points to.
    std::string ArrayTypeName(const CType& array);
    std::string FieldType(const CType& type, const std::string& owner, const std::string& field,
                          const std::string& indent, const FieldPaths& paths);
    std::string ProcedureText(const CType& function, bool isType);
    std::string Parameters(const CType& function);
    std::string ProceduralType(const CType& function, const std::string& wanted);

    void DeclareRecord(const RecordDecl& record);
    // The record's text; `owner` names the types made for its members.
    std::string RecordBody(const RecordDecl& record, const std::string& owner,
                           const std::string& indent, const FieldPaths& paths);
    // How C names the record: its tag, else the typedef that names it; empty when neither.
    std::string CTypeName(const RecordDecl& record) const;
    void DeclareEnum(const EnumDecl& enumeration);
    void DeclareTypedef(const TypedefDecl& typedefDecl);
    void Drain();

    void WriteMacros(std::ostringstream& out);
    // The Pascal text of an enumerator: its name when the unit declares it, else its value.
    std::string EnumeratorText(const std::string& name);
    void WriteVariables(std::ostringstream& out);
    void WriteFunctions(std::ostringstream& out);

    const TranslationUnit& unit_;
    const Preprocessor& preprocessor_;
    const Parser& parser_;
    const UnitOptions& options_;

    // Pascal identifiers ignore case, so Foo and foo would collide if the names were kept as
    // spelled.
    std::set<std::string> claimed_; // lower case
    // The keys are the addresses of declarations, so the translation unit must not move them while
    // the writer runs. A record and the typedef that gave it its name have separate entries with
    // the same text.
    std::map<const void*, std::string> names_;
    std::map<const void*, std::string> failed_; // declaration -> why not written
    // Declarations that are finished, whether written or failed. A second request for one returns
    // at once.
    std::set<const void*> declared_;
    // Declarations whose text is being built. Finding one here again ends the recursion for a type
    // that leads back to itself.
    std::set<const void*> declaring_;
    std::vector<const void*> queue_; // declarations a pointer refers to, written later
    // Finished text in dependency order: a line is appended after the lines of the types it uses
    // by value.
    std::vector<std::string> typeLines_;
    struct PointerDecl {
        std::string name;
        std::string target;
        const void* declaration; // whose failure makes the pointer untyped
    };
    // Kept apart from typeLines_ because Write puts them at the head of the type section, where ^T
    // may precede T.
    std::vector<PointerDecl> pointers_;
    std::map<std::string, std::string> pointerNames_; // target -> pointer name
    std::map<std::string, std::string> arrayNames_;   // array text -> its type's name
    std::vector<std::string> enumeratorLines_;
    // Keyed by the address of the function type itself, so two equal signatures spelled in two
    // places get two names.
    std::map<const void*, std::string> procedureNames_;
    std::string libraryConstant_;
    bool hasVariables_ = false;
    // Holds the records that were translated and that C can name.
    std::vector<RecordFields> records_;
};

// Reserves a name that is no keyword and not yet taken, adding underscores until it is free: type
// becomes type_, and Foo after foo becomes Foo_. Callers must store the result, since claiming the
// same name again gives a different one.
std::string UnitWriter::Claim(const std::string& wanted) {
    std::string name = wanted.empty() ? std::string("unnamed") : wanted;
    while (IsPascalKeyword(AsciiLowerCase(name)) || claimed_.count(AsciiLowerCase(name)))
        name += '_';
    claimed_.insert(AsciiLowerCase(name));
    return name;
}

// Claims the name at the first request and returns the stored one afterwards. If NameDeclarations
// already gave the record the name of a typedef, that one wins over the tag.
std::string UnitWriter::RecordName(const RecordDecl& record) {
    auto found = names_.find(&record);
    if (found != names_.end())
        return found->second;
    std::string name = Claim(record.tag.empty() ? "anonymous_record" : record.tag);
    names_[&record] = name;
    return name;
}

// An enumeration with neither a tag nor a naming typedef is plain cint, and nothing is stored for
// it. Callers compare the result with "cint" to recognize that case.
std::string UnitWriter::EnumName(const EnumDecl& enumeration) {
    auto found = names_.find(&enumeration);
    if (found != names_.end())
        return found->second;
    if (enumeration.tag.empty())
        return "cint";
    std::string name = Claim(enumeration.tag);
    names_[&enumeration] = name;
    return name;
}

// Own typedefs have their names by the time types are written; for a system typedef the name is
// claimed here on first use.
std::string UnitWriter::TypedefName(const TypedefDecl& typedefDecl) {
    auto found = names_.find(&typedefDecl);
    if (found != names_.end())
        return found->second;
    std::string name = Claim(typedefDecl.name);
    names_[&typedefDecl] = name;
    return name;
}

// The names that matter most are claimed first: functions, then types, then constants.
void UnitWriter::NameDeclarations() {
    // The generated text relies on these names, so they are taken before a C name can claim them.
    // A C declaration called cint is then written as cint_.
    for (const char* reserved : {"Pointer", "PPointer", "PAnsiChar", "PPAnsiChar", "ByteBool",
                                 "PtrInt", "PtrUInt", "ctypes", "System"})
        claimed_.insert(AsciiLowerCase(reserved));
    for (const auto& [c, pascal] : IntegerNames())
        claimed_.insert(AsciiLowerCase(pascal));
    for (const auto& [pascal, pointer] : KnownPointers()) {
        claimed_.insert(AsciiLowerCase(pascal));
        claimed_.insert(AsciiLowerCase(pointer));
    }
    claimed_.insert(AsciiLowerCase(options_.unitName));
    // Claimed ahead of the library's names, so a function called LibName is the one that gets the
    // underscore.
    libraryConstant_ = Claim("LibName");
    // Functions with a body are left out, as WriteFunctions gives them just a comment. The last
    // test keeps the first name if a declaration is listed again.
    for (const FunctionDecl* function : unit_.functionOrder)
        if (Own(function->place) && !function->hasBody && !names_.count(function))
            names_[function] = Claim(function->name);
    for (const VariableDecl& variable : unit_.variables)
        if (Own(variable.place))
            names_[&variable] = Claim(variable.name);
    // A record takes the name of the typedef that names it directly, else its tag.
    for (const TypedefDecl& typedefDecl : unit_.typedefs) {
        if (!Own(typedefDecl.place))
            continue;
        // The unresolved type is examined, so a typedef of a typedef does not count as naming the
        // record. With "typedef struct s A; typedef struct s B;" the record becomes A, while B
        // gets a name of its own and is later written as B = A when the struct is complete.
        const CType& type = *typedefDecl.type;
        if (type.kind == TypeKind::Record && !names_.count(type.record)) {
            names_[type.record] = Claim(typedefDecl.name);
            names_[&typedefDecl] = names_[type.record];
        } else if (type.kind == TypeKind::Enum && !names_.count(type.enumeration)) {
            names_[type.enumeration] = Claim(typedefDecl.name);
            names_[&typedefDecl] = names_[type.enumeration];
        } else if (!names_.count(&typedefDecl)) {
            TypedefName(typedefDecl);
        }
    }
    // RecordName leaves a name taken from a typedef alone. Records without a tag stay nameless
    // here, which is how FieldType knows to write them inline.
    for (const RecordDecl& record : unit_.records)
        if (Own(record.place) && !record.tag.empty())
            RecordName(record);
    for (const EnumDecl& enumeration : unit_.enumerations)
        if (Own(enumeration.place)) {
            EnumName(enumeration);
            // Enumerators come after the types, so on a clash the enumerator gets the underscore.
            for (const Enumerator& enumerator : enumeration.enumerators)
                names_[&enumerator] = Claim(enumerator.name);
        }
}

// Gives the Pascal name for a type used by value and, as a side effect, declares what that name
// needs. The dependency's line is therefore in typeLines_ before the caller appends its own.
// Throws Untranslatable where there is no such name.
std::string UnitWriter::Ref(const CType& type) {
    switch (type.kind) {
    case TypeKind::Void:
        throw Untranslatable{"void used as a value"};
    case TypeKind::Integer:
        return IntegerNames().at(type.name);
    case TypeKind::Floating:
        return type.name == "float" ? "cfloat" : type.name == "double" ? "cdouble" : "clongdouble";
    case TypeKind::Bool:
        return "ByteBool";
    case TypeKind::VaList:
        return "Pointer";
    case TypeKind::Unsupported:
        throw Untranslatable{"the type " + type.name + " has no Pascal equivalent"};
    case TypeKind::Enum:
        // An enumeration without a tag or a naming typedef has nothing to declare, and its uses
        // become cint.
        if (!type.enumeration->tag.empty() || names_.count(type.enumeration))
            DeclareEnum(*type.enumeration);
        return names_.count(type.enumeration) ? names_.at(type.enumeration) : "cint";
    case TypeKind::Record:
        if (!type.record->complete)
            throw Untranslatable{"the opaque struct " + type.record->tag + " is used by value"};
        DeclareRecord(*type.record);
        // A failed record leaves just a comment in the unit, so its users by value must fail as
        // well. The failure spreads from one declaration to the next this way.
        if (failed_.count(type.record))
            throw Untranslatable{"uses " + RecordName(*type.record) + ", which is not translated"};
        return RecordName(*type.record);
    case TypeKind::Typedef: {
        const TypedefDecl& typedefDecl = *type.typedefDecl;
        if (!Own(typedefDecl.place)) {
            // The table comes before resolving, so size_t gives csize_t and not the integer type
            // that this platform's headers happen to use.
            const auto known = SystemTypedefNames().find(typedefDecl.name);
            if (known != SystemTypedefNames().end())
                return known->second;
            // Records, arrays, functions and function pointers fall through and are declared in
            // the unit under the typedef's name, because their text cannot simply replace a name.
            const CType& resolved = Resolved(*typedefDecl.type);
            // The system's typedefs of scalars are written as what they stand for.
            if (resolved.kind != TypeKind::Record && resolved.kind != TypeKind::Function &&
                resolved.kind != TypeKind::Array &&
                !(resolved.kind == TypeKind::Pointer &&
                  Resolved(*resolved.target).kind == TypeKind::Function))
                return Ref(*typedefDecl.type);
        }
        // These two tests must come before DeclareTypedef, which writes nothing for an opaque
        // struct or void and records no failure. Without them the unit would use a name that it
        // does not declare.
        if (IsOpaque(*typedefDecl.type))
            throw Untranslatable{"the opaque struct " + typedefDecl.name + " is used by value"};
        if (Resolved(*typedefDecl.type).kind == TypeKind::Void)
            throw Untranslatable{"void used as a value"};
        DeclareTypedef(typedefDecl);
        if (failed_.count(&typedefDecl))
            throw Untranslatable{"uses " + typedefDecl.name + ", which is not translated"};
        return names_.at(&typedefDecl);
    }
    case TypeKind::Pointer:
        return PointerTo(*type.target);
    case TypeKind::Array:
        // ArrayText deals with arrays before it calls Ref, so fields, variables and typedefs of
        // array type do not end here.
        throw Untranslatable{"an array type outside a record or typedef"};
    case TypeKind::Function:
        throw Untranslatable{"a function type used by value"};
    }
    throw Untranslatable{"unknown type"};
}

// Returns the name of the pointer type to the target, creating it at the first request. With an
// empty forward the declaration is "^" plus the target, so foo gives Pfoo = ^foo; otherwise
// forward is the whole right side, such as Pointer. The declaration is remembered because Write
// makes the pointer untyped if that declaration failed.
std::string UnitWriter::PointerName(const std::string& target, const std::string& forward,
                                    const void* declaration) {
    const auto known = KnownPointers().find(target);
    if (known != KnownPointers().end() && forward.empty())
        return known->second;
    // The first request for a target settles its pointer; later ones ignore the other two
    // arguments.
    const auto found = pointerNames_.find(target);
    if (found != pointerNames_.end())
        return found->second;
    const std::string name = Claim("P" + target);
    pointerNames_[target] = name;
    pointers_.push_back({name, forward.empty() ? "^" + target : forward, declaration});
    return name;
}

// Chooses the Pascal type for a pointer to the target. The order of the tests matters: void, char
// and functions are recognized through their typedefs before the general typedef case, which would
// otherwise give them a ^T pointer.
std::string UnitWriter::PointerTo(const CType& target) {
    const CType& resolved = Resolved(target);
    // A pointer to a typedef of void, a handle, has a name of its own.
    if (resolved.kind == TypeKind::Void && target.kind == TypeKind::Typedef &&
        Own(target.typedefDecl->place))
        return PointerName(TypedefName(*target.typedefDecl), "Pointer", nullptr);
    if (resolved.kind == TypeKind::Void)
        return "Pointer";
    // A pointer to char, or to a typedef of it, is a C string.
    if (resolved.kind == TypeKind::Integer && resolved.name == "char")
        return "PAnsiChar";
    // A Pascal procedural type is already a pointer to code, so no further pointer type is made.
    if (target.kind == TypeKind::Function)
        return ProceduralType(target, "");
    if (target.kind == TypeKind::Typedef && resolved.kind == TypeKind::Function) {
        // A typedef of a function type is a procedural type, itself a pointer.
        Ref(target);
        return names_.at(target.typedefDecl);
    }
    if (resolved.kind == TypeKind::Record && !resolved.record->complete) {
        // An opaque struct: its pointers are untyped.
        if (!Own(resolved.record->place) && target.kind == TypeKind::Record)
            return "Pointer";
        const std::string name = target.kind == TypeKind::Typedef ? TypedefName(*target.typedefDecl)
                                                                  : RecordName(*resolved.record);
        return PointerName(name, "Pointer", nullptr);
    }
    if (target.kind == TypeKind::Record) {
        if (!Own(target.record->place))
            return "Pointer";
        const std::string name = RecordName(*target.record);
        // Queued and not declared here, because the current record may still be unfinished.
        // Suppose A holds a pointer to B, and B holds an A by value: declaring B now would put its
        // line before that of A. The pointer needs nothing but the name.
        queue_.push_back(target.record);
        return PointerName(name, "", target.record);
    }
    // Own typedefs keep their identity behind a pointer, so a pointer to an own typedef myint
    // becomes Pmyint and not pcint. System typedefs of scalars go on to the last line instead.
    if (target.kind == TypeKind::Typedef &&
        (Own(target.typedefDecl->place) || resolved.kind == TypeKind::Record)) {
        if (!Own(target.typedefDecl->place) && resolved.kind == TypeKind::Record &&
            !SystemTypedefNames().count(target.typedefDecl->name))
            return "Pointer"; // the system's records (FILE) are opaque here
        const TypedefDecl& typedefDecl = *target.typedefDecl;
        const std::string name = TypedefName(typedefDecl);
        queue_.push_back(&typedefDecl);
        return PointerName(name, "", &typedefDecl);
    }
    if (target.kind == TypeKind::Array)
        return PointerName(ArrayTypeName(target), "", nullptr);
    // What is left has a name that Ref can give: numbers, enumerations and further pointers. For
    // int** the inner pointer gives pcint and the result is Ppcint; for char** the inner PAnsiChar
    // leads to PPAnsiChar.
    return PointerName(Ref(target), "", nullptr);
}

// Needed because a Pascal pointer type must point to a named type. Arrays with the same text share
// one declaration. For int[3][4] the loop collects "3x4", and the line reads Array3x4_cint =
// array[0..2] of array[0..3] of cint.
std::string UnitWriter::ArrayTypeName(const CType& array) {
    // Built first, so that an array without a size throws before a name is claimed, and the types
    // of its elements are declared ahead of it.
    const std::string text = ArrayText(array);
    const auto found = arrayNames_.find(text);
    if (found != arrayNames_.end())
        return found->second;
    std::string dimensions;
    const CType* element = &array;
    for (; element->kind == TypeKind::Array; element = element->target.get())
        dimensions += (dimensions.empty() ? "" : "x") + std::to_string(element->length);
    const std::string name = Claim("Array" + dimensions + "_" + Ref(*element));
    arrayNames_[text] = name;
    typeLines_.push_back("  " + name + " = " + text + ";");
    return name;
}

// Also accepts a type that is no array and passes it to Ref, so callers need not tell the two
// apart. Dimensions are written by recursion, the outermost first.
std::string UnitWriter::ArrayText(const CType& type) {
    if (type.kind != TypeKind::Array)
        return Ref(type);
    // A length of zero would give the range 0..-1, so it is refused along with an unknown length.
    if (type.length <= 0)
        throw Untranslatable{"an array without a size"};
    // Plain char arrays hold text: AnsiChar, so a field can be printed and assigned a string.
    const CType& element = *type.target;
    // The test is on the unresolved element type: char[16] becomes array[0..15] of AnsiChar, while
    // an array of signed char or of a typedef keeps that type.
    const bool text = element.kind == TypeKind::Integer && element.name == "char";
    return "array[0.." + std::to_string(type.length - 1) + "] of " +
           (text ? std::string("AnsiChar") : ArrayText(element));
}

// Gives a function type a name, since Pascal record fields and parameters refer to it by one.
// Callers pass a wanted name built from the field or parameter; without one the types are called
// TCallback, TCallback_ and so on.
std::string UnitWriter::ProceduralType(const CType& function, const std::string& wanted) {
    const auto found = procedureNames_.find(&function);
    if (found != procedureNames_.end())
        return found->second;
    // Building the text can declare types for the parameters, and those lines must precede this
    // one.
    const std::string text = ProcedureText(function, true);
    const std::string name = Claim(wanted.empty() ? "TCallback" : wanted);
    procedureNames_[&function] = name;
    typeLines_.push_back("  " + name + " = " + text + ";");
    return name;
}

std::string UnitWriter::Parameters(const CType& function) {
    std::set<std::string> used;
    std::string text;
    for (std::size_t i = 0; i < function.parameters.size(); ++i) {
        const Parameter& parameter = function.parameters[i];
        std::string name = parameter.name.empty() ? "arg" + std::to_string(i + 1) : parameter.name;
        // A parameter named like a declared type would hide that type in the rest of the header,
        // so claimed names are avoided as well. They are not claimed in turn, because parameters
        // are local: the same name can serve in another function.
        while (IsPascalKeyword(AsciiLowerCase(name)) || claimed_.count(AsciiLowerCase(name)) ||
               used.count(AsciiLowerCase(name)) || AsciiLowerCase(name) == "result")
            name += '_';
        used.insert(AsciiLowerCase(name));
        std::string type;
        // A function pointer written out in the parameter list gets a type named after the
        // parameter: cb gives Tcb. One that comes through a typedef goes to Ref and uses the
        // typedef's name.
        if (parameter.type->kind == TypeKind::Pointer &&
            parameter.type->target->kind == TypeKind::Function)
            type = ProceduralType(*parameter.type->target, "T" + name);
        else
            type = Ref(*parameter.type);
        text += (text.empty() ? "" : "; ") + name + ": " + type;
    }
    return text.empty() ? "" : "(" + text + ")";
}

// Gives the heading of a function, or a procedural type when isType is set. For a function a %
// marks where the name goes, and WriteFunctions replaces it. A variadic function returning int
// with one string parameter fmt gives "function%(fmt: PAnsiChar): cint; cdecl; varargs".
std::string UnitWriter::ProcedureText(const CType& function, bool isType) {
    const CType& returned = *function.target;
    const std::string parameters = Parameters(function);
    std::string text;
    if (Resolved(returned).kind == TypeKind::Void && returned.kind != TypeKind::Pointer)
        text = "procedure" + std::string(isType ? "" : "%") + parameters;
    else
        text = "function" + std::string(isType ? "" : "%") + parameters + ": " + Ref(returned);
    text += "; cdecl";
    if (function.variadic)
        text += "; varargs";
    return text;
}

// Gives the type of a record's field. Arrays and function pointers are taken out before Ref, which
// refuses the former and could not name the latter after the field. The owner and the field
// together make names such as TPoint_notify for the callback notify in Point.
std::string UnitWriter::FieldType(const CType& type, const std::string& owner,
                                  const std::string& field, const std::string& indent,
                                  const FieldPaths& paths) {
    if (type.kind == TypeKind::Array)
        return ArrayText(type);
    if (type.kind == TypeKind::Pointer && type.target->kind == TypeKind::Function)
        return ProceduralType(*type.target, "T" + owner + "_" + field);
    // A record with neither a tag nor a typedef has no name to refer to, so its body is written in
    // place. Its owner name grows by the field, which keeps the callback types inside it distinct.
    if (type.kind == TypeKind::Record && type.record->tag.empty() && !names_.count(type.record)) {
        if (!type.record->complete)
            throw Untranslatable{"an incomplete anonymous record"};
        return RecordBody(*type.record, owner + "_" + field, indent, paths);
    }
    return Ref(type);
}

// Builds the text from "record" to "end", without a final semicolon, which the caller adds.
// Ordinary fields are left to the compiler's C packing; the computed layout is needed to place the
// storage that stands for bit-fields. Throws if the layout or a field's type has no answer.
std::string UnitWriter::RecordBody(const RecordDecl& record, const std::string& owner,
                                   const std::string& indent, const FieldPaths& paths) {
    const std::optional<RecordLayout> layout = LayOut(record);
    if (!layout)
        throw Untranslatable{"its layout cannot be computed"};
    // A field's "name: type" (empty for a line that is only a comment) and its comment.
    struct FieldLine {
        std::string declaration;
        std::string comment;
    };
    std::vector<FieldLine> fields;
    std::set<std::string> used;
    // Names are unique within this record only, so a nested record starts afresh. A field called
    // type becomes type_.
    auto fieldName = [&](std::string wanted) {
        while (IsPascalKeyword(AsciiLowerCase(wanted)) ||
               IsReservedFieldName(AsciiLowerCase(wanted)) || used.count(AsciiLowerCase(wanted)))
            wanted += '_';
        used.insert(AsciiLowerCase(wanted));
        return wanted;
    };
    int anonymous = 0;
    int bitRuns = 0;
    // The byte just after what has been written so far, by the C layout. Runs of bit-fields
    // compare it with their own start.
    std::uint64_t pascalOffset = 0;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const Field& field = record.fields[i];
        const CType& resolved = Resolved(*field.type);
        // A flexible array member takes no room in the C record, so it appears as a comment. An
        // array without a size in another position reaches ArrayText and makes the record fail.
        if (resolved.kind == TypeKind::Array && resolved.length < 0 &&
            i + 1 == record.fields.size()) {
            fields.push_back(
                {"", "{ " + field.name + ": flexible array member, from the end of the record }"});
            continue;
        }
        // In a union each bit-field is a variant of its own and starts at the beginning, so there
        // it takes the ordinary path with its declared type.
        if (field.bitWidth >= 0 && !record.isUnion) {
            // A run of bit-fields is kept as the storage it takes, the fields in a comment.
            std::size_t last = i;
            std::string members;
            while (last < record.fields.size() && record.fields[last].bitWidth >= 0) {
                const Field& bitField = record.fields[last];
                // Zero-width fields belong to the run but have nothing to list. Bit positions
                // count from the byte in which the run starts: for a first field at bit 35, 35 / 8
                // * 8 is 32, so that field is listed at bit 3.
                if (bitField.bitWidth > 0)
                    members += (members.empty() ? "" : ", ") +
                               (bitField.name.empty() ? std::string("(unnamed)") : bitField.name) +
                               ": " + std::to_string(bitField.bitWidth) + " bits at bit " +
                               std::to_string(layout->fields[last].offsetBits -
                                              layout->fields[i].offsetBits / 8 * 8);
                ++last;
            }
            std::uint64_t startBit = layout->fields[i].offsetBits;
            std::uint64_t endBit = startBit;
            for (std::size_t j = i; j < last; ++j)
                endBit =
                    std::max(endBit, layout->fields[j].offsetBits + layout->fields[j].sizeBits);
            // The start is rounded down and the end up to whole bytes. A run over bits 32 to 41
            // has endBit 42, which gives startByte 4 and endByte 6.
            const std::uint64_t startByte = startBit / 8;
            const std::uint64_t endByte = (endBit + 7) / 8;
            // The storage must not reach into the next field, or past the record when the run
            // comes last.
            const std::uint64_t limit =
                last < record.fields.size() ? layout->fields[last].offsetBits / 8 : layout->size;
            // Fills the gap when the run starts beyond the end of the last field: with
            // pascalOffset 1 and startByte 4 the padding is array[0..2] of cuint8.
            if (pascalOffset < startByte) {
                fields.push_back({"pad" + std::to_string(bitRuns) + ": array[0.." +
                                      std::to_string(startByte - pascalOffset - 1) + "] of cuint8",
                                  ""});
                pascalOffset = startByte;
            }
            // The unit is the alignment of the first bit-field's type. For bytes 4 to 6 and a unit
            // of 4, units is (2 + 3) / 4 = 1.
            const std::uint64_t unit = AlignOf(*field.type).value_or(1);
            const std::uint64_t units = (endByte - startByte + unit - 1) / unit;
            std::string storage;
            std::uint64_t storageSize = 0;
            // Whole units are used when they start aligned and end within the limit. With the
            // bytes 4 to 6 above, a limit of 8 gives one cuint32, but a next field at byte 6
            // leaves no room for it and the storage becomes array[0..1] of cuint8.
            if (startByte % unit == 0 && startByte + units * unit <= limit && endByte > startByte) {
                const std::string unitType = unit == 1   ? "cuint8"
                                             : unit == 2 ? "cuint16"
                                             : unit == 4 ? "cuint32"
                                                         : "cuint64";
                storage = units == 1 ? unitType
                                     : "array[0.." + std::to_string(units - 1) + "] of " + unitType;
                storageSize = units * unit;
            } else if (endByte > startByte) {
                storage = "array[0.." + std::to_string(endByte - startByte - 1) + "] of cuint8";
                storageSize = endByte - startByte;
            }
            // A run of nothing but zero-width fields takes no bytes and writes no field.
            if (!storage.empty()) {
                fields.push_back({fieldName("bits" + std::to_string(bitRuns)) + ": " + storage,
                                  "{ bit-fields " + CommentText(members) + " }"});
                pascalOffset += storageSize;
            }
            ++bitRuns;
            // The loop's own increment then moves on to the first field after the run.
            i = last - 1;
            continue;
        }
        std::string name = field.name;
        if (name.empty())
            name = "anonymous" + std::to_string(++anonymous);
        const std::string pascalName = fieldName(name);
        // The check program uses offsetof, which needs a member name and does not work on
        // bit-fields, so neither unnamed members nor bit-fields are listed.
        if (!field.name.empty() && field.bitWidth < 0)
            paths.out->push_back({paths.pascalPrefix + pascalName, paths.cPrefix + field.name});
        // C reaches the members of an unnamed struct or union directly, while Pascal goes through
        // the made-up field. A member x is therefore anonymous1.x in Pascal and plain x in C;
        // inside a field pos it is pos.x in both.
        const FieldPaths inner{paths.out, paths.pascalPrefix + pascalName + ".",
                               field.name.empty() ? paths.cPrefix
                                                  : paths.cPrefix + field.name + "."};
        const std::string type =
            FieldType(*field.type, owner, name, indent + (record.isUnion ? "    " : "  "), inner);
        fields.push_back(
            {pascalName + ": " + type,
             field.bitWidth >= 0 ? "{ " + std::to_string(field.bitWidth) + "-bit field }" : ""});
        pascalOffset = layout->fields[i].offsetBits / 8 + layout->fields[i].sizeBits / 8;
    }
    if (!record.isUnion && pascalOffset < layout->size && bitRuns > 0) {
        // The storage of the C compiler's alignment after trailing bit-fields.
        std::uint64_t natural = pascalOffset;
        const std::uint64_t alignment = layout->alignment;
        natural = (natural + alignment - 1) / alignment * alignment;
        if (natural != layout->size)
            fields.push_back({"tail: array[0.." + std::to_string(layout->size - pascalOffset - 1) +
                                  "] of cuint8",
                              ""});
    }
    // A union's members are the variants of a variant part, each in parentheses.
    std::string text = "record\n";
    if (record.isUnion)
        text += indent + "  case Integer of\n";
    const std::string fieldIndent = indent + (record.isUnion ? "    " : "  ");
    int variant = 0;
    // Variants are numbered as they are written, so a union of int i and float f gives "0: (i:
    // cint);" and "1: (f: cfloat);". A line with just a comment uses no number.
    for (const FieldLine& field : fields) {
        std::string line = field.comment;
        if (!field.declaration.empty()) {
            line = (record.isUnion ? std::to_string(variant++) + ": (" + field.declaration + ");"
                                   : field.declaration + ";") +
                   (field.comment.empty() ? "" : " " + field.comment);
        }
        text += fieldIndent + line + "\n";
    }
    return text + indent + "end";
}

// Writes a record once. The body is built first, so the types it uses by value are appended before
// it. On failure the reason is stored in failed_, where Ref and Write find it, and a comment takes
// the record's place.
void UnitWriter::DeclareRecord(const RecordDecl& record) {
    if (declared_.count(&record) || declaring_.count(&record))
        return;
    const std::string name = RecordName(record);
    declaring_.insert(&record);
    try {
        // RecordBody fills the field list through the pointer. If it throws, the partly filled
        // list is dropped, so a failed record is not offered for checking.
        RecordFields checked{name, CTypeName(record), {}};
        const std::string body = RecordBody(record, name, "  ", {&checked.fields, "", ""});
        typeLines_.push_back("  " + name + " = " + body + ";");
        // Without a C name the check program could not write sizeof for the record.
        if (!checked.cType.empty())
            records_.push_back(std::move(checked));
    } catch (const Untranslatable& why) {
        failed_[&record] = why.reason;
        typeLines_.push_back("  { " + name + ": record not translated: " + CommentText(why.reason) +
                             " }");
    }
    declaring_.erase(&record);
    declared_.insert(&record);
}

std::string UnitWriter::CTypeName(const RecordDecl& record) const {
    if (!record.tag.empty())
        return (record.isUnion ? "union " : "struct ") + record.tag;
    // The typedef must name the record itself; a typedef of a pointer to it would make sizeof
    // measure the pointer.
    for (const TypedefDecl& typedefDecl : unit_.typedefs)
        if (typedefDecl.type->kind == TypeKind::Record && typedefDecl.type->record == &record &&
            !typedefDecl.type->isConst)
            return typedefDecl.name;
    return "";
}

// An enumeration becomes an alias of cint and its enumerators become constants, since a C
// enumeration variable may hold values that no enumerator has.
void UnitWriter::DeclareEnum(const EnumDecl& enumeration) {
    if (declared_.count(&enumeration))
        return;
    declared_.insert(&enumeration);
    const std::string name = EnumName(enumeration);
    if (name != "cint")
        typeLines_.push_back("  " + name + " = cint;");
}

// Writes a typedef once, in the form its type needs. The unresolved type decides, so a typedef of
// another typedef becomes an alias of that name.
void UnitWriter::DeclareTypedef(const TypedefDecl& typedefDecl) {
    if (declared_.count(&typedefDecl) || declaring_.count(&typedefDecl))
        return;
    const std::string name = TypedefName(typedefDecl);
    const CType& type = *typedefDecl.type;
    declaring_.insert(&typedefDecl);
    try {
        // This typedef gave the record its name, so the record's own declaration serves for both;
        // an alias would read foo = foo. A failure is copied, because Ref looks it up under the
        // typedef.
        if (type.kind == TypeKind::Record && RecordName(*type.record) == name) {
            if (type.record->complete)
                DeclareRecord(*type.record);
            if (failed_.count(type.record))
                failed_[&typedefDecl] = failed_.at(type.record);
        } else if (type.kind == TypeKind::Enum && EnumName(*type.enumeration) == name) {
            DeclareEnum(*type.enumeration);
        } else if (type.kind == TypeKind::Function) {
            // The procedural type is declared directly under the typedef's name, so no TCallback
            // is made for it.
            typeLines_.push_back("  " + name + " = " + ProcedureText(type, true) + ";");
        } else if (type.kind == TypeKind::Pointer && type.target->kind == TypeKind::Function) {
            typeLines_.push_back("  " + name + " = " + ProcedureText(*type.target, true) + ";");
        } else if (IsOpaque(type) || Resolved(type).kind == TypeKind::Void) {
            // An opaque struct or void, or a typedef of one, is known only through its
            // pointers.
        } else {
            // ArrayText covers arrays as well as the remaining types, which become an alias of
            // what Ref returns.
            typeLines_.push_back("  " + name + " = " + ArrayText(type) + ";");
        }
    } catch (const Untranslatable& why) {
        failed_[&typedefDecl] = why.reason;
        typeLines_.push_back("  { " + name +
                             ": typedef not translated: " + CommentText(why.reason) + " }");
    }
    declaring_.erase(&typedefDecl);
    declared_.insert(&typedefDecl);
}

// Declares the targets of pointers that were put off. Declaring one can queue more, so it runs
// until the queue is empty. It comes to an end because a declaration already in declared_ returns
// at once, and this also takes care of targets queued twice.
void UnitWriter::Drain() {
    while (!queue_.empty()) {
        const void* next = queue_.back();
        queue_.pop_back();
        // The queue holds bare addresses, so the kind of declaration is found by comparing with
        // the records and typedefs of the unit.
        for (const RecordDecl& record : unit_.records)
            if (&record == next && record.complete)
                DeclareRecord(record);
        for (const TypedefDecl& typedefDecl : unit_.typedefs)
            if (&typedefDecl == next)
                DeclareTypedef(typedefDecl);
    }
}

// The parser must know the name, since its value is dereferenced without a test; WriteMacros
// checks that first. Own enumerators got their names in NameDeclarations.
std::string UnitWriter::EnumeratorText(const std::string& name) {
    for (const EnumDecl& enumeration : unit_.enumerations)
        if (Own(enumeration.place))
            for (const Enumerator& enumerator : enumeration.enumerators)
                if (enumerator.name == name)
                    return names_.at(&enumerator);
    return std::to_string(*parser_.EnumeratorValue(name));
}

// Writes a constant for a macro whose expansion is a string or a constant expression, and a
// comment for other macros with a body. It must run after the enumerators have been collected,
// because it appends aliases to enumeratorLines_.
void UnitWriter::WriteMacros(std::ostringstream& out) {
    const ExpressionContext context = parser_.Context();
    for (const Macro* macro : preprocessor_.MacrosInOrder()) {
        // Macros with an empty body, such as include guards, have no value to write.
        if (macro->file <= 0 || !preprocessor_.Files()[static_cast<std::size_t>(macro->file)].own ||
            macro->body.empty())
            continue;
        if (macro->functionLike) {
            out << "  { " << macro->name << "(): a function-like macro, not translated }\n";
            continue;
        }
        // Builds a token that uses the macro by name and expands it as a use in C code would be,
        // so macros inside the body are expanded too. The copy of a body token supplies the other
        // members, and hidden is cleared so that nothing of it carries over.
        Token call = macro->body.front();
        call.kind = TokenKind::Identifier;
        call.text = macro->name;
        call.hidden.reset();
        std::vector<Token> expanded = preprocessor_.Expand({call});
        // A macro naming an enumerator of the same name is that enumerator; one of another
        // name is a constant beside the enumerators.
        if (expanded.size() == 1 && expanded[0].kind == TokenKind::Identifier &&
            parser_.EnumeratorValue(expanded[0].text)) {
            // With "#define RED COLOR_RED" the line is RED = COLOR_RED. It goes after the
            // enumerators because the constants from the other macros stand before them in the
            // unit. A macro with the enumerator's own name needs no second constant.
            if (expanded[0].text != macro->name)
                enumeratorLines_.push_back("  " + Claim(macro->name) + " = " +
                                           EnumeratorText(expanded[0].text) + ";");
            continue;
        }
        std::string value;
        // Adjacent string literals are one string in C, so their bytes are joined. If one of them
        // cannot be decoded, value stays empty and the macro becomes a comment.
        const bool allStrings =
            !expanded.empty() && std::all_of(expanded.begin(), expanded.end(), [](const Token& t) {
                return t.kind == TokenKind::String;
            });
        if (allStrings) {
            std::string bytes;
            bool valid = true;
            for (const Token& token : expanded) {
                const std::optional<std::string> part = StringBytes(token.text);
                valid = valid && part;
                if (part)
                    bytes += *part;
            }
            if (valid)
                value = PascalString(bytes);
        } else if (const std::optional<ConstantValue> number =
                       EvaluateConstant(expanded, context)) {
            if (number->isFloat) {
                // Infinity and NaN have no literal to write, so they leave value empty.
                if (std::isfinite(number->floating)) {
                    char text[64];
                    // Seventeen significant digits are enough to read the same double back. A
                    // result without a point or exponent gets one: 2.0 prints as "2" and becomes
                    // "2.0", which keeps the constant a real number.
                    std::snprintf(text, sizeof text, "%.17g", number->floating);
                    value = text;
                    if (value.find_first_of(".e") == std::string::npos)
                        value += ".0";
                }
            } else if (number->isUnsigned && number->bits > static_cast<std::uint64_t>(INT64_MAX)) {
                char text[32];
                std::snprintf(text, sizeof text, "QWord($%llX)",
                              static_cast<unsigned long long>(number->bits));
                value = text;
            } else {
                value = std::to_string(number->AsSigned());
            }
        }
        // Rebuilds the body with a space just where the source had one, for the comment below.
        std::string spelling;
        for (const Token& token : macro->body)
            spelling += (spelling.empty() || !token.spaceBefore ? "" : " ") + token.text;
        if (value.empty()) {
            out << "  { " << macro->name << " = " << CommentText(spelling)
                << ": a macro that is not a constant }\n";
            continue;
        }
        // Macro names are claimed last, so a macro that clashes with a function or type gets the
        // underscore.
        out << "  " << Claim(macro->name) << " = " << value << ";\n";
    }
}

// The library's variables, bound by their C name (cvar), or by name where the Pascal name
// differs.
void UnitWriter::WriteVariables(std::ostringstream& out) {
    std::string lines;
    for (const VariableDecl& variable : unit_.variables) {
        if (!Own(variable.place))
            continue;
        const std::string& name = names_.at(&variable);
        try {
            // A variable count of type int gives "count: cint; cvar; external LibName;". One
            // called type is renamed, so it is bound by name: "type_: cint; external LibName name
            // 'type';".
            lines += "  " + name + ": " + ArrayText(*variable.type) +
                     (name == variable.name
                          ? "; cvar; external " + libraryConstant_
                          : "; external " + libraryConstant_ + " name '" + variable.name + "'") +
                     ";\n";
            // Reached only when the type could be written, since a throw skips the whole statement
            // above. Write reads the flag for the mode switch, so it must call this method before
            // it writes the unit's head.
            hasVariables_ = true;
        } catch (const Untranslatable& why) {
            lines +=
                "  { " + variable.name + ": not translated: " + CommentText(why.reason) + " }\n";
        }
    }
    // Only comments need no var section, which may not be empty.
    if (!lines.empty())
        out << (hasVariables_ ? "var\n" : "") << lines << "\n";
}

// Writes the imports in declaration order. They are bound by the C name in the name clause, so a
// function whose Pascal name got an underscore still finds its symbol.
void UnitWriter::WriteFunctions(std::ostringstream& out) {
    for (const FunctionDecl* function : unit_.functionOrder) {
        if (!Own(function->place))
            continue;
        if (function->hasBody) {
            out << "{ " << function->name
                << ": a static or inline function, not in the library }\n";
            continue;
        }
        // Resolved, because C also lets a function be declared through a typedef of a function
        // type.
        const CType& type = Resolved(*function->type);
        try {
            std::string text = ProcedureText(type, false);
            const std::string name = names_.at(function);
            // The first % is the marker, as it directly follows the keyword and comes before the
            // parameters. "function%(a: cint): cint; cdecl" becomes "function add(a: cint): cint;
            // cdecl".
            text.replace(text.find('%'), 1, " " + name);
            out << text << "; external " << libraryConstant_ << " name '" << function->name
                << "';\n";
        } catch (const Untranslatable& why) {
            out << "{ " << function->name << ": not translated: " << CommentText(why.reason)
                << " }\n";
        }
    }
}

// Collects the parts in dependency order and then joins them in the order Pascal needs.
PascalUnit UnitWriter::Write() {
    // Must come first: later steps read names_ with at(), and Parameters avoids the names claimed
    // here.
    NameDeclarations();
    // The types of the library's own headers, in their order, then what their pointers need.
    for (const TypedefDecl& typedefDecl : unit_.typedefs)
        if (Own(typedefDecl.place))
            DeclareTypedef(typedefDecl);
    // Records already declared through a typedef return at once. A nested record without a name is
    // skipped, as the record around it writes it inline.
    for (const RecordDecl& record : unit_.records)
        if (Own(record.place) && record.complete && names_.count(&record))
            DeclareRecord(record);
    for (const EnumDecl& enumeration : unit_.enumerations) {
        if (!Own(enumeration.place))
            continue;
        if (names_.count(&enumeration))
            DeclareEnum(enumeration);
        const std::string type = EnumName(enumeration);
        for (const Enumerator& enumerator : enumeration.enumerators) {
            const std::string value = std::to_string(enumerator.value);
            // An enumerator of a named type is cast to it, as in COLOR_RED = Color(2); without a
            // type the bare number is written.
            enumeratorLines_.push_back("  " + names_.at(&enumerator) + " = " +
                                       (type == "cint" ? value : type + "(" + value + ")") + ";");
        }
    }
    // Variables and functions are written to buffers before the type section, because their types
    // can add pointers, callbacks and queued records to it.
    std::ostringstream variables;
    WriteVariables(variables);
    std::ostringstream functions;
    WriteFunctions(functions);
    // Runs after the variables and functions, so the targets that they queued are declared too.
    Drain();

    std::ostringstream macros;
    WriteMacros(macros);

    std::ostringstream out;
    out << "unit " << options_.unitName << ";\n\n";
    out << "{ Import unit for " << CommentText(options_.header)
        << ", written by tessel --modern. }\n\n";
    // A mode other than objfpc selects delphi, where string already means a long string; objfpc
    // needs $H+ for that.
    if (options_.mode == "objfpc")
        out << "{$mode objfpc}{$H+}\n";
    else
        out << "{$mode delphi}\n";
    if (hasVariables_)
        out << "{$modeswitch cvar}\n";
    // Makes the compiler align record fields as C does, which the ordinary fields written by
    // RecordBody depend on.
    out << "{$packrecords c}\n\ninterface\n\nuses\n  ctypes;\n\n";
    out << "const\n  " << libraryConstant_ << " = " << PascalString(options_.library) << ";\n";
    out << macros.str() << "\n";
    // The word type must be followed by a declaration, so it is left out when there are just
    // comments. Those lines are recognized by starting with two spaces and a brace.
    const bool typesDeclared =
        !pointers_.empty() ||
        std::any_of(typeLines_.begin(), typeLines_.end(),
                    [](const std::string& line) { return line.rfind("  {", 0) != 0; });
    if (!pointers_.empty() || !typeLines_.empty()) {
        if (typesDeclared)
            out << "type\n";
        for (const PointerDecl& pointer : pointers_) {
            // Decided here because a target can fail long after its pointer was named. The pointer
            // keeps its name, so the fields and parameters that use it remain valid.
            if (pointer.declaration && failed_.count(pointer.declaration))
                out << "  " << pointer.name << " = Pointer;\n";
            else
                out << "  " << pointer.name << " = " << pointer.target << ";\n";
        }
        for (const std::string& line : typeLines_)
            out << line << "\n";
        out << "\n";
    }
    // These constants follow the type section because their casts name types declared there.
    if (!enumeratorLines_.empty()) {
        out << "const\n";
        for (const std::string& line : enumeratorLines_)
            out << line << "\n";
        out << "\n";
    }
    out << variables.str() << functions.str() << "\nimplementation\n\nend.\n";
    return {out.str(), std::move(records_)};
}

} // namespace

// Expects a lower case word. The list also holds identifiers that are not reserved, such as exit,
// break and result, since a declaration with such a name would hide the built-in one.
bool IsPascalKeyword(const std::string& word) {
    static const std::set<std::string> keywords = {"absolute",
                                                   "and",
                                                   "array",
                                                   "as",
                                                   "asm",
                                                   "begin",
                                                   "case",
                                                   "class",
                                                   "const",
                                                   "constructor",
                                                   "destructor",
                                                   "dispinterface",
                                                   "div",
                                                   "do",
                                                   "downto",
                                                   "else",
                                                   "end",
                                                   "except",
                                                   "exports",
                                                   "file",
                                                   "finalization",
                                                   "finally",
                                                   "for",
                                                   "function",
                                                   "goto",
                                                   "if",
                                                   "implementation",
                                                   "in",
                                                   "inherited",
                                                   "initialization",
                                                   "inline",
                                                   "interface",
                                                   "is",
                                                   "label",
                                                   "library",
                                                   "mod",
                                                   "nil",
                                                   "not",
                                                   "object",
                                                   "of",
                                                   "on",
                                                   "operator",
                                                   "or",
                                                   "out",
                                                   "packed",
                                                   "procedure",
                                                   "program",
                                                   "property",
                                                   "raise",
                                                   "record",
                                                   "repeat",
                                                   "resourcestring",
                                                   "self",
                                                   "set",
                                                   "shl",
                                                   "shr",
                                                   "string",
                                                   "then",
                                                   "threadvar",
                                                   "to",
                                                   "try",
                                                   "type",
                                                   "unit",
                                                   "until",
                                                   "uses",
                                                   "var",
                                                   "while",
                                                   "with",
                                                   "xor",
                                                   "generic",
                                                   "specialize",
                                                   "true",
                                                   "false",
                                                   "result",
                                                   "exit",
                                                   "break",
                                                   "continue",
                                                   "otherwise"};
    return keywords.count(word) != 0;
}

PascalUnit WritePascalUnit(const TranslationUnit& unit, const Preprocessor& preprocessor,
                           const Parser& parser, const UnitOptions& options) {
    // The writer lives for this one call, so the references it keeps stay valid.
    return UnitWriter(unit, preprocessor, parser, options).Write();
}

} // namespace oriel::c_import
