/*
 * Turns a header's tokens into a TranslationUnit by recursive descent. Parse reads one
 * ExternalDeclaration after another; each takes its base type from DeclarationSpecifiers, has
 * Declarator wrap pointers, arrays and functions around it, and files the result as a typedef,
 * function or variable. Typedef names, tags and enumerators are entered as soon as they are read,
 * because what follows can only be parsed by knowing which names are types. Constant expressions
 * go to EvaluateConstant with the functions Context supplies. A failure is thrown as SourceError,
 * which Parse passes on or recovers from depending on the file.
 */
#include "c_import/c_parser.h"

#include "c_import/c_layout.h"

#include <algorithm>
#include <set>
#include <utility>

namespace oriel::c_import {
namespace {

// These words are accepted and dropped; const has its own test because it is recorded in the type.
const std::set<std::string>& Qualifiers() {
    static const std::set<std::string> names = {
        "volatile", "__volatile", "__volatile__", "restrict", "__restrict", "__restrict__",
        "_Atomic",  "_Nonnull",   "_Nullable",    "__ptr32",  "__ptr64"};
    return names;
}

bool IsConstWord(const std::string& word) {
    return word == "const" || word == "__const" || word == "__const__";
}

// Words that introduce something to skip with its parenthesised operand.
bool IsExtensionWithOperand(const std::string& word) {
    return word == "__attribute__" || word == "__attribute" || word == "__declspec" ||
           word == "__asm__" || word == "__asm" || word == "asm" || word == "_Alignas" ||
           word == "__alignas" || word == "__asm_volatile__";
}

// Includes words the parser knows but cannot represent: DeclarationSpecifiers turns _Float128 and
// its like into an Unsupported type rather than failing on an unknown name.
bool IsBasicTypeWord(const std::string& word) {
    static const std::set<std::string> names = {"void",       "char",
                                                "short",      "int",
                                                "long",       "float",
                                                "double",     "signed",
                                                "unsigned",   "_Bool",
                                                "__signed",   "__signed__",
                                                "_Complex",   "__complex__",
                                                "__int128",   "_Float32",
                                                "_Float64",   "_Float128",
                                                "_Float32x",  "_Float64x",
                                                "__float128", "__builtin_va_list",
                                                "_Float16",   "__fp16"};
    return names.count(word) != 0;
}

bool IsStorageWord(const std::string& word) {
    static const std::set<std::string> names = {
        "typedef",   "extern",   "static", "inline",        "__inline", "__inline__",
        "_Noreturn", "register", "auto",   "_Thread_local", "__thread", "__extension__"};
    return names.count(word) != 0;
}

// Counts a level for as long as it lives.
class Nesting {
public:
    // The destructor gives the level back when a SourceError passes through, too. Parse may go on
    // with the same parser after such an error, and a depth left raised would make later array
    // sizes count as parameter sizes.
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

std::shared_ptr<CType> NewType(TypeKind kind) {
    auto type = std::make_shared<CType>();
    type->kind = kind;
    return type;
}

// Types are shared between declarations, so const is set on a copy and never on the given type.
TypePtr WithConst(const TypePtr& type, bool isConst) {
    if (!isConst || type->isConst)
        return type;
    auto copy = std::make_shared<CType>(*type);
    copy->isConst = true;
    return copy;
}

} // namespace

Parser::Parser(const std::vector<Token>& tokens, const Preprocessor& preprocessor)
    : tokens_(tokens), preprocessor_(preprocessor) {}

const Token& Parser::Current() const {
    if (AtEnd())
        Fail("unexpected end of file");
    return tokens_[position_];
}

const Token& Parser::Peek(std::size_t ahead) const {
    static const Token none;
    return position_ + ahead < tokens_.size() ? tokens_[position_ + ahead] : none;
}

bool Parser::At(std::string_view punctuator) const {
    return !AtEnd() && tokens_[position_].Is(punctuator);
}

bool Parser::AtIdentifier(std::string_view name) const {
    return !AtEnd() && tokens_[position_].IsIdentifier(name);
}

bool Parser::Take(std::string_view punctuator) {
    if (!At(punctuator))
        return false;
    ++position_;
    return true;
}

void Parser::Expect(std::string_view punctuator) {
    if (!Take(punctuator))
        Fail("expected '" + std::string(punctuator) + "'" +
             (AtEnd() ? std::string() : " before '" + tokens_[position_].text + "'"));
}

void Parser::Fail(const std::string& message) const {
    const Token& where =
        tokens_.empty() ? Token{} : tokens_[std::min(position_, tokens_.size() - 1)];
    throw SourceError(preprocessor_.Place(where), message);
}

::oriel::c_import::Place Parser::PlaceHere() const {
    if (tokens_.empty())
        return {};
    const Token& token = tokens_[std::min(position_, tokens_.size() - 1)];
    return {token.file, token.line, token.column};
}

std::optional<std::int64_t> Parser::EnumeratorValue(const std::string& name) const {
    const auto found = enumerators_.find(name);
    if (found == enumerators_.end())
        return std::nullopt;
    return found->second;
}

bool Parser::IsTypeName(const std::string& name) const {
    return typedefs_.count(name) != 0;
}

void Parser::SkipBalanced() {
    // Must start on an opening bracket to skip a group; on another token just that token is
    // passed. The three kinds of bracket share one depth, and a group that is never closed ends in
    // the failure from Current.
    int depth = 0;
    do {
        const Token& token = Current();
        if (token.Is("(") || token.Is("[") || token.Is("{"))
            ++depth;
        else if (token.Is(")") || token.Is("]") || token.Is("}"))
            --depth;
        ++position_;
    } while (depth > 0);
}

bool Parser::SkipExtensions() {
    bool skipped = false;
    while (!AtEnd() && Current().kind == TokenKind::Identifier) {
        const std::string& word = Current().text;
        if (IsExtensionWithOperand(word)) {
            ++position_;
            while (AtIdentifier("volatile") || AtIdentifier("__volatile__"))
                ++position_;
            if (At("("))
                SkipBalanced();
        } else if (word == "__extension__") {
            ++position_;
        } else {
            break;
        }
        skipped = true;
    }
    return skipped;
}

// Reads the specifier words in any order into flags and counts and builds the type only after the
// last, so "long unsigned int" and "unsigned long" both end as "unsigned long". Stops at the first
// token that cannot belong, normally the start of the declarator.
Parser::Specifiers Parser::DeclarationSpecifiers() {
    Specifiers specifiers;
    int longs = 0;
    bool isSigned = false;
    bool isUnsigned = false;
    bool isShort = false;
    bool isConst = false;
    bool isComplex = false;
    std::string basic;
    TypePtr named;
    for (;;) {
        SkipExtensions();
        if (AtEnd() || Current().kind != TokenKind::Identifier)
            break;
        const std::string word = Current().text;
        if (word == "typedef")
            specifiers.isTypedef = true;
        else if (word == "extern")
            specifiers.isExtern = true;
        else if (word == "static")
            specifiers.isStatic = true;
        else if (word == "inline" || word == "__inline" || word == "__inline__")
            specifiers.isInline = true;
        else if (IsStorageWord(word))
            ; // no bearing on the type
        else if (IsConstWord(word))
            isConst = true;
        else if (Qualifiers().count(word))
            ;
        else if (word == "long")
            ++longs;
        else if (word == "short")
            isShort = true;
        else if (word == "signed" || word == "__signed" || word == "__signed__")
            isSigned = true;
        else if (word == "unsigned")
            isUnsigned = true;
        else if (word == "_Complex" || word == "__complex__")
            isComplex = true;
        else if (IsBasicTypeWord(word) && basic.empty() && !named)
            basic = word;
        else if ((word == "struct" || word == "union") && basic.empty() && !named) {
            // RecordSpecifier leaves the position after its own tokens, so the loop continues
            // without the step at its end.
            ++position_;
            named = RecordSpecifier(word == "union");
            continue;
        } else if (word == "enum" && basic.empty() && !named) {
            ++position_;
            named = EnumSpecifier();
            continue;
        } else if (IsTypeName(word) && basic.empty() && !named && longs == 0 && !isShort &&
                   !isSigned && !isUnsigned) {
            // A typedef name counts as the type only while no other type word has been read. After
            // "typedef int T;" the T in "unsigned T" is therefore the name being declared, not a
            // type.
            auto type = NewType(TypeKind::Typedef);
            type->typedefDecl = typedefs_.at(word);
            type->name = word;
            named = type;
        } else {
            break;
        }
        ++position_;
    }
    if (named) {
        specifiers.type = WithConst(named, isConst);
        return specifiers;
    }
    std::shared_ptr<CType> type;
    // _Complex is tested first so that "double _Complex" does not pass for a plain double.
    if (isComplex) {
        type = NewType(TypeKind::Unsupported);
        type->name = "_Complex";
    } else if (basic == "void") {
        type = NewType(TypeKind::Void);
    } else if (basic == "_Bool") {
        type = NewType(TypeKind::Bool);
    } else if (basic == "__builtin_va_list") {
        type = NewType(TypeKind::VaList);
    } else if (basic == "float" || basic == "double") {
        type = NewType(TypeKind::Floating);
        type->name = longs > 0 ? "long double" : basic;
    } else if (!basic.empty() && basic != "char" && basic != "int") {
        type = NewType(TypeKind::Unsupported);
        type->name = basic;
    } else if (basic == "char") {
        type = NewType(TypeKind::Integer);
        type->name = isUnsigned ? "unsigned char" : isSigned ? "signed char" : "char";
    } else {
        // No word named a type. The current token is then often an undeclared name, so "foo_t x;"
        // reports foo_t as unknown. A lone "unsigned" or "long" is enough to mean an integer type.
        if (basic.empty() && longs == 0 && !isShort && !isSigned && !isUnsigned)
            Fail(AtEnd() ? "expected a type"
                 : Current().kind == TokenKind::Identifier
                     ? "unknown type name '" + Current().text + "'"
                     : "expected a type before '" + Current().text + "'");
        type = NewType(TypeKind::Integer);
        const std::string size = isShort      ? "short"
                                 : longs == 1 ? "long"
                                 : longs >= 2 ? "long long"
                                              : "int";
        // "signed" and a trailing "int" leave no trace in the name. Context tells signedness by
        // the prefix "unsigned", so that word must stay in front.
        type->name = isUnsigned ? "unsigned " + size : size;
    }
    type->isConst = isConst;
    specifiers.type = type;
    return specifiers;
}

TypePtr Parser::RecordSpecifier(bool isUnion) {
    SkipExtensions();
    std::string tag;
    if (!AtEnd() && Current().kind == TokenKind::Identifier && !At("{")) {
        tag = Current().text;
        ++position_;
    }
    SkipExtensions();
    RecordDecl* record = nullptr;
    const bool hasBody = At("{");
    if (!tag.empty()) {
        // A tag seen before gives the same RecordDecl, so a body completes the record that earlier
        // pointers already refer to. Only a second body for a complete record starts a new one,
        // which the tag then names.
        const auto found = recordTags_.find(tag);
        if (found != recordTags_.end() && !(hasBody && found->second->complete))
            record = found->second;
    }
    if (!record) {
        // The record is entered under its tag before its body is read, so "struct Node { struct
        // Node* next; }" finds itself. The pointer stays good because a deque does not move its
        // elements when it grows at the end.
        unit_.records.push_back({});
        record = &unit_.records.back();
        record->tag = tag;
        record->isUnion = isUnion;
        record->place = PlaceHere();
        if (!tag.empty())
            recordTags_[tag] = record;
    }
    if (hasBody) {
        ++position_;
        // Fields are gathered aside and stored only after the closing brace; if one fails to
        // parse, the record stays incomplete instead of half filled.
        std::vector<Field> fields;
        while (!Take("}")) {
            if (AtIdentifier("_Static_assert")) {
                ++position_;
                SkipBalanced();
                Expect(";");
                continue;
            }
            if (Take(";"))
                continue;
            const Specifiers specifiers = DeclarationSpecifiers();
            if (Take(";")) {
                // No declarator followed the type, as with an anonymous union member.
                fields.push_back({"", specifiers.type, -1});
                continue;
            }
            for (;;) {
                Field field;
                if (At(":")) {
                    field.type = specifiers.type;
                } else {
                    field.type = Declarator(specifiers.type, field.name, false);
                }
                if (Take(":"))
                    field.bitWidth = static_cast<int>(ConstantInteger(ExpressionUntil({",", ";"})));
                SkipExtensions();
                fields.push_back(std::move(field));
                if (!Take(","))
                    break;
            }
            Expect(";");
        }
        record->fields = std::move(fields);
        record->complete = true;
        record->place = record->place.line ? record->place : PlaceHere();
        SkipExtensions();
    }
    auto type = NewType(TypeKind::Record);
    type->record = record;
    return type;
}

TypePtr Parser::EnumSpecifier() {
    SkipExtensions();
    std::string tag;
    if (!AtEnd() && Current().kind == TokenKind::Identifier) {
        tag = Current().text;
        ++position_;
    }
    SkipExtensions();
    if (Take(":")) // a fixed underlying type
        DeclarationSpecifiers();
    EnumDecl* enumeration = nullptr;
    if (!tag.empty() && enumTags_.count(tag))
        enumeration = enumTags_[tag];
    if (!enumeration) {
        unit_.enumerations.push_back({});
        enumeration = &unit_.enumerations.back();
        enumeration->tag = tag;
        enumeration->place = PlaceHere();
        if (!tag.empty())
            enumTags_[tag] = enumeration;
    }
    if (Take("{")) {
        std::int64_t next = 0;
        while (!Take("}")) {
            if (Current().kind != TokenKind::Identifier)
                Fail("expected an enumerator name");
            Enumerator enumerator;
            enumerator.name = Current().text;
            ++position_;
            SkipExtensions();
            // An explicit value restarts the count: { A, B = 5, C } gives 0, 5 and 6.
            if (Take("="))
                next = ConstantInteger(ExpressionUntil({",", "}"}));
            enumerator.value = next++;
            // Entered at once, so a later enumerator of the same list can use it: { A = 1, B = A
            // << 2 } makes B 4.
            enumerators_[enumerator.name] = enumerator.value;
            enumeration->enumerators.push_back(enumerator);
            // A comma may also stand before the closing brace; the loop's own test then ends the
            // list.
            if (!Take(",")) {
                Expect("}");
                break;
            }
        }
        enumeration->complete = true;
    }
    auto type = NewType(TypeKind::Enum);
    type->enumeration = enumeration;
    return type;
}

// Wraps base step by step and returns the finished type, with the declared name in `name`. Stars
// are applied first and suffixes after them, so "int *a[3]" is an array of three pointers. The
// name may be missing only when abstractAllowed is set, and `name` is then left as it was.
TypePtr Parser::Declarator(TypePtr base, std::string& name, bool abstractAllowed) {
    SkipExtensions();
    while (Take("*")) {
        auto pointer = NewType(TypeKind::Pointer);
        pointer->target = base;
        // Qualifiers after a star belong to that pointer: "char * const p" makes p const, while in
        // "const char *p" the const already sits in base.
        for (;;) {
            if (SkipExtensions())
                continue;
            if (!AtEnd() && Current().kind == TokenKind::Identifier &&
                (IsConstWord(Current().text) || Qualifiers().count(Current().text))) {
                if (IsConstWord(Current().text))
                    pointer->isConst = true;
                ++position_;
                continue;
            }
            break;
        }
        base = pointer;
    }
    SkipExtensions();
    if (At("(")) {
        const Token& next = Peek(1);
        // A "(" before any name opens either a nested declarator or the parameter list of an
        // abstract function type. A star, another parenthesis or a name that is no type word means
        // nested; "int (int)" goes on to DeclaratorSuffixes.
        const bool nested =
            next.Is("*") || next.Is("(") || next.Is("^") ||
            (next.kind == TokenKind::Identifier && !IsTypeName(next.text) &&
             !IsBasicTypeWord(next.text) && !IsStorageWord(next.text) && !IsConstWord(next.text) &&
             next.text != "struct" && next.text != "union" && next.text != "enum" &&
             !Qualifiers().count(next.text)) ||
            (next.kind == TokenKind::Identifier && IsExtensionWithOperand(next.text));
        if (nested) {
            // The suffixes after the parenthesis form the type that the inside builds on, so the
            // inside is stepped over, the suffixes are read, and only then is the inside read with
            // their result as its base. "int (*f)(char)" first yields a function returning int,
            // then f as a pointer to it.
            const std::size_t inner = position_ + 1;
            SkipBalanced();
            const TypePtr outer = DeclaratorSuffixes(base);
            const std::size_t end = position_;
            position_ = inner;
            const TypePtr result = Declarator(outer, name, abstractAllowed);
            Expect(")");
            position_ = end;
            return result;
        }
    }
    if (!AtEnd() && Current().kind == TokenKind::Identifier) {
        name = Current().text;
        ++position_;
    } else if (!abstractAllowed) {
        Fail(AtEnd() ? "expected a declarator"
                     : "expected identifier before '" + Current().text + "'");
    }
    return DeclaratorSuffixes(base);
}

TypePtr Parser::DeclaratorSuffixes(TypePtr base) {
    std::vector<std::shared_ptr<CType>> suffixes;
    for (;;) {
        if (Take("[")) {
            auto array = NewType(TypeKind::Array);
            while (AtIdentifier("static") || AtIdentifier("const") || AtIdentifier("restrict") ||
                   AtIdentifier("__restrict"))
                ++position_;
            if (!At("]")) {
                const std::vector<Token> size = ExpressionUntil({"]"});
                // A parameter's size may be any expression: the parameter is a pointer.
                const std::optional<ConstantValue> value =
                    parameterDepth_ > 0 ? EvaluateConstant(size, Context()) : std::nullopt;
                // Outside parameters the size has to be constant, and ConstantInteger fails
                // otherwise; in a parameter a size such as [n] just leaves the length at -1.
                if (parameterDepth_ == 0)
                    array->length = ConstantInteger(size);
                else if (value && !value->isFloat)
                    array->length = value->AsSigned();
            }
            Expect("]");
            suffixes.push_back(array);
        } else if (Take("(")) {
            auto function = NewType(TypeKind::Function);
            bool variadic = false;
            bool prototyped = true;
            {
                const Nesting nesting(parameterDepth_);
                function->parameters = ParameterList(variadic, prototyped);
            }
            function->variadic = variadic;
            function->prototyped = prototyped;
            suffixes.push_back(function);
        } else {
            break;
        }
    }
    SkipExtensions();
    // Applied from last to first, since the suffix nearest the name is the outermost: for "int
    // a[2][3]" the [3] takes int as its element and then [2] takes that, giving two arrays of
    // three.
    for (auto it = suffixes.rbegin(); it != suffixes.rend(); ++it) {
        (*it)->target = base;
        base = *it;
    }
    return base;
}

std::vector<Parameter> Parser::ParameterList(bool& variadic, bool& prototyped) {
    std::vector<Parameter> parameters;
    // The caller has taken the "("; this reads through the ")". Empty parentheses say nothing
    // about the parameters and leave the function unprototyped, while "(void)" is a prototype with
    // none.
    if (Take(")")) {
        prototyped = false;
        return parameters;
    }
    if (AtIdentifier("void") && Peek(1).Is(")")) {
        position_ += 2;
        return parameters;
    }
    for (;;) {
        if (Take("...")) {
            variadic = true;
            Expect(")");
            return parameters;
        }
        const Specifiers specifiers = DeclarationSpecifiers();
        Parameter parameter;
        TypePtr type = Declarator(specifiers.type, parameter.name, true);
        // Arrays (named by a typedef too) and functions as parameters are pointers.
        if (Resolved(*type).kind == TypeKind::Array) {
            auto pointer = NewType(TypeKind::Pointer);
            // A const on an array type qualifies its elements: with "typedef int V[3]", a
            // parameter "const V v" becomes a pointer to const int. The length is dropped.
            pointer->target = WithConst(Resolved(*type).target, type->isConst);
            type = pointer;
        } else if (type->kind == TypeKind::Function) {
            auto pointer = NewType(TypeKind::Pointer);
            pointer->target = type;
            type = pointer;
        }
        parameter.type = type;
        parameters.push_back(std::move(parameter));
        if (Take(")"))
            return parameters;
        Expect(",");
    }
}

TypePtr Parser::TypeName() {
    const Specifiers specifiers = DeclarationSpecifiers();
    std::string name;
    TypePtr type = Declarator(specifiers.type, name, true);
    // Declarator takes a name when it finds one, even where it may be absent, so "int x" has to be
    // refused here.
    if (!name.empty())
        Fail("unexpected name '" + name + "' in a type name");
    return type;
}

std::vector<Token> Parser::ExpressionUntil(std::initializer_list<std::string_view> ends) {
    std::vector<Token> expression;
    int depth = 0;
    while (!AtEnd()) {
        const Token& token = Current();
        // The end tokens count only outside brackets, so the comma in "f(a, b)" or in a braced
        // initializer does not stop the reading. The end token itself is left unread.
        if (depth == 0 && std::any_of(ends.begin(), ends.end(),
                                      [&](std::string_view end) { return token.Is(end); }))
            break;
        if (token.Is("(") || token.Is("[") || token.Is("{"))
            ++depth;
        else if (token.Is(")") || token.Is("]") || token.Is("}"))
            --depth;
        // A closing bracket that was not opened here belongs to the caller and ends the expression
        // too.
        if (depth < 0)
            break;
        expression.push_back(token);
        ++position_;
    }
    return expression;
}

ExpressionContext Parser::Context() const {
    ExpressionContext context;
    // The functions capture this parser, so the context must not outlive it.
    context.identifier = [this](const std::string& name) -> std::optional<ConstantValue> {
        const std::optional<std::int64_t> value = EnumeratorValue(name);
        if (!value)
            return std::nullopt;
        return ConstantValue::Signed(*value);
    };
    // Casts and sizeof read their type name with a parser of their own over the tokens; the
    // type is used while that parser lives, since a record written in the type name is its.
    auto withType = [this](const std::vector<Token>& tokens,
                           auto use) -> decltype(use(std::declval<const CType&>())) {
        // A type name starts with a basic type word, const, a tag keyword or a known typedef.
        // Testing that first turns away input like "A + 1", with A an enumerator, without starting
        // a parser.
        if (tokens.empty() || tokens[0].kind != TokenKind::Identifier)
            return std::nullopt;
        const std::string& first = tokens[0].text;
        if (!IsBasicTypeWord(first) && !IsTypeName(first) && !IsConstWord(first) &&
            first != "struct" && first != "union" && first != "enum")
            return std::nullopt;
        Parser inner(tokens, preprocessor_);
        // The inner parser works on copies of the tables, so a tag it adds is not entered in ours,
        // while names already known here keep resolving.
        inner.typedefs_ = typedefs_;
        inner.recordTags_ = recordTags_;
        inner.enumTags_ = enumTags_;
        try {
            const TypePtr type = inner.TypeName();
            if (!inner.AtEnd())
                return std::nullopt;
            return use(*type);
        } catch (const SourceError&) {
            // Tokens that do not read as a type are an ordinary answer here, not an error in the
            // header: for a cast the evaluator then tries the parenthesis as a subexpression.
            return std::nullopt;
        }
    };
    context.scalarType = [withType](const std::vector<Token>& tokens) {
        return withType(tokens, [](const CType& type) -> std::optional<ScalarType> {
            const CType& resolved = Resolved(type);
            ScalarType scalar;
            const std::optional<std::uint64_t> size = SizeOf(resolved);
            if (!size)
                return std::nullopt;
            scalar.size = static_cast<int>(*size);
            scalar.isFloat = resolved.kind == TypeKind::Floating;
            scalar.isUnsigned =
                resolved.kind == TypeKind::Pointer || resolved.kind == TypeKind::Bool ||
                (resolved.kind == TypeKind::Integer && resolved.name.rfind("unsigned", 0) == 0);
            // Only types whose values fit a ConstantValue can be cast to; a floating type wider
            // than 8 bytes is refused because the value is held as a double.
            if (resolved.kind == TypeKind::Void || resolved.kind == TypeKind::Record ||
                resolved.kind == TypeKind::Array || (scalar.isFloat && scalar.size > 8))
                return std::nullopt;
            return scalar;
        });
    };
    context.sizeOf = [withType](const std::vector<Token>& tokens) {
        return withType(tokens, [](const CType& type) { return SizeOf(type); });
    };
    return context;
}

std::int64_t Parser::ConstantInteger(const std::vector<Token>& expression) {
    const std::optional<ConstantValue> value = EvaluateConstant(expression, Context());
    if (!value || value->isFloat) {
        std::string text;
        for (const Token& token : expression)
            text += (text.empty() ? "" : " ") + token.text;
        Fail("not an integer constant expression: " + text);
    }
    return value->AsSigned();
}

void Parser::SkipDeclaration() {
    int depth = 0;
    while (!AtEnd()) {
        const Token& token = Current();
        ++position_;
        if (token.Is("(") || token.Is("["))
            ++depth;
        else if (token.Is(")") || token.Is("]"))
            --depth;
        else if (token.Is("{")) {
            --position_;
            // A brace right after ")" is taken to open a function body, which has no ";" behind
            // it; after another brace, such as that of a struct, the declaration runs on to its
            // ";".
            const bool functionBody = position_ > 0 && tokens_[position_ - 1].Is(")");
            SkipBalanced();
            if (functionBody && depth == 0)
                return;
        } else if (token.Is(";") && depth <= 0) {
            return;
        }
    }
}

void Parser::ExternalDeclaration() {
    SkipExtensions();
    if (Take(";"))
        return;
    if (AtIdentifier("_Static_assert")) {
        ++position_;
        SkipBalanced();
        Expect(";");
        return;
    }
    const Specifiers specifiers = DeclarationSpecifiers();
    // "struct S { ... };" declares no further name, and its record was already entered while the
    // specifiers were read.
    if (Take(";"))
        return;
    for (;;) {
        const ::oriel::c_import::Place place = PlaceHere();
        std::string name;
        const TypePtr type = Declarator(specifiers.type, name, false);
        SkipExtensions();
        if (specifiers.isTypedef) {
            unit_.typedefs.push_back({name, type, place});
            // Entered at once, so the next declarator can already use the name as a type. The map
            // points into the unit's deque, whose elements stay put as it grows.
            typedefs_[name] = &unit_.typedefs.back();
        } else if (Resolved(*type).kind == TypeKind::Function) {
            FunctionDecl function{name, type, false, place};
            if (At("{")) {
                // The body is skipped unread and ends the declaration, since no ";" or further
                // declarator follows it.
                SkipBalanced();
                function.hasBody = true;
                unit_.functions.push_back(function);
                unit_.functionOrder.push_back(&unit_.functions.back());
                return;
            }
            // Static functions and inline definitions have no symbol in the library.
            function.hasBody = specifiers.isStatic;
            unit_.functions.push_back(function);
            unit_.functionOrder.push_back(&unit_.functions.back());
        } else if (!specifiers.isStatic) {
            unit_.variables.push_back({name, type, place});
        }
        if (Take("="))
            ExpressionUntil({",", ";"});
        // Each declarator in the list starts again from the same specifiers: in "int a, *b" only b
        // is a pointer.
        if (!Take(","))
            break;
    }
    Expect(";");
}

TranslationUnit Parser::Parse() {
    while (!AtEnd()) {
        const std::size_t start = position_;
        try {
            ExternalDeclaration();
        } catch (const SourceError&) {
            const Token& first = tokens_[start];
            // The file of the declaration's first token decides, not the place of the error. In a
            // file marked own the error goes on to the caller.
            if (preprocessor_.Files()[static_cast<std::size_t>(first.file)].own)
                throw;
            // A declaration of the system's headers this reader does not know is left out.
            position_ = start;
            // Skipping restarts at the declaration's first token, because the failure may lie
            // inside brackets whose opening would be missed. Tags and typedefs the attempt had
            // already entered stay.
            SkipDeclaration();
            if (position_ == start)
                ++position_;
        }
    }
    // Moving the deques hands over their storage, so the pointers in functionOrder and in the
    // types stay valid in the result. The parser gives up its declarations here, so Parse can
    // deliver them only once.
    return std::move(unit_);
}

} // namespace oriel::c_import
