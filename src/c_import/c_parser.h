// Reads the declarations of preprocessed C tokens.
#pragma once

#include "c_import/c_declarations.h"
#include "c_import/c_preprocessor.h"

#include <map>
#include <optional>

namespace oriel::c_import {

class Parser {
public:
    // `own` tells for each file whether a fault in it stops the reading (for the library's
    // own headers) or only skips the declaration (the system's).
    Parser(const std::vector<Token>& tokens, const Preprocessor& preprocessor);

    // Throws SourceError for a declaration of the library's own headers it cannot read.
    TranslationUnit Parse();

    // The value of an enumerator declared so far.
    std::optional<std::int64_t> EnumeratorValue(const std::string& name) const;
    // What constant expressions know: enumerators, casts, sizeof.
    ExpressionContext Context() const;

private:
    struct Specifiers {
        TypePtr type;
        bool isTypedef = false;
        bool isExtern = false;
        bool isStatic = false;
        bool isInline = false;
    };

    const Token& Current() const;
    const Token& Peek(std::size_t ahead) const;
    bool AtEnd() const { return position_ >= tokens_.size(); }
    bool At(std::string_view punctuator) const;
    bool AtIdentifier(std::string_view name) const;
    bool Take(std::string_view punctuator);
    void Expect(std::string_view punctuator);
    [[noreturn]] void Fail(const std::string& message) const;
    ::oriel::c_import::Place PlaceHere() const;

    void ExternalDeclaration();
    void SkipDeclaration();
    bool SkipExtensions(); // attributes, asm labels, __extension__...
    void SkipBalanced();
    bool IsTypeName(const std::string& name) const;
    Specifiers DeclarationSpecifiers();
    TypePtr RecordSpecifier(bool isUnion);
    TypePtr EnumSpecifier();
    TypePtr Declarator(TypePtr base, std::string& name, bool abstractAllowed);
    TypePtr DeclaratorSuffixes(TypePtr base);
    std::vector<Parameter> ParameterList(bool& variadic, bool& prototyped);
    TypePtr TypeName();
    std::int64_t ConstantInteger(const std::vector<Token>& expression);
    std::vector<Token> ExpressionUntil(std::initializer_list<std::string_view> ends);

    const std::vector<Token>& tokens_;
    const Preprocessor& preprocessor_;
    std::size_t position_ = 0;
    int parameterDepth_ = 0; // parameter lists being read
    TranslationUnit unit_;
    std::map<std::string, RecordDecl*> recordTags_;
    std::map<std::string, EnumDecl*> enumTags_;
    std::map<std::string, TypedefDecl*> typedefs_;
    std::map<std::string, std::int64_t> enumerators_;
};

} // namespace oriel::c_import
