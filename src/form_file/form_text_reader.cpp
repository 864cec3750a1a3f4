#include "form_file/form_text_reader.h"

#include "form_file/form_errors.h"
#include "form_file/form_limits.h"
#include "form_file/form_text_lexer.h"

#include <utility>

namespace oriel {

namespace {

class FormTextParser {
public:
    FormTextParser(std::string_view text, FormRecordSink& sink) : lexer_(text), sink_(sink) {
        Advance();
    }

    void Form() {
        Object(0);
        if (token_.kind != FormToken::Kind::EndOfText)
            Fail("Expected the end of the text after the last \"end\" but found " + token_.Shown());
    }

private:
    // Where a token began, for the message about a fault found once it has been passed.
    struct Place {
        int line;
        int column;
    };

    void Advance() { token_ = lexer_.Next(); }
    Place Here() const { return {token_.line, token_.column}; }

    [[noreturn]] void Fail(const std::string& problem) const { Fail(Here(), problem); }
    [[noreturn]] static void Fail(Place at, const std::string& problem) {
        throw EFormSyntaxError(at.line, at.column, problem);
    }
    void Nest(int depth) const {
        if (depth >= MaxFormNesting)
            Fail("Objects or lists are nested more than " + std::to_string(MaxFormNesting) +
                 " deep");
    }

    // The token is the word, in any case.
    bool IsKeyword(std::string_view keyword) const {
        if (token_.kind != FormToken::Kind::Name || token_.text.size() != keyword.size())
            return false;
        for (std::size_t i = 0; i < keyword.size(); ++i)
            if ((token_.text[i] | 0x20) != (keyword[i] | 0x20))
                return false;
        return true;
    }
    void Expect(char symbol) {
        if (!token_.IsSymbol(symbol))
            Fail("Expected \"" + std::string(1, symbol) + "\" but found " + token_.Shown());
        Advance();
    }
    static ShortString Checked(Place at, const std::string& text, const char* what) {
        if (text.size() > static_cast<std::size_t>(ShortString::MaxLength))
            Fail(at, std::string(what) + " is longer than 255 characters");
        return ShortString(text);
    }
    ShortString Name(const char* what) {
        if (token_.kind != FormToken::Kind::Name)
            Fail("Expected " + std::string(what) + " but found " + token_.Shown());
        const ShortString name = Checked(Here(), token_.text, "A name");
        Advance();
        return name;
    }

    // "object", or the headers of later versions' inherited and inline (frame) objects.
    bool AtObjectHeader() const {
        return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline");
    }

    // object [Name:] TClass  properties  child objects  end
    void Object(int depth) {
        Nest(depth);
        if (IsKeyword("inherited") || IsKeyword("inline"))
            Fail("An \"" + token_.text +
                 "\" object header cannot be written into a 16-bit form file");
        if (!IsKeyword("object"))
            Fail("Expected \"object\" but found " + token_.Shown());
        Advance();
        ShortString className = Name("a component name or a class name");
        ShortString name;
        if (token_.IsSymbol(':')) {
            Advance();
            name = className;
            className = Name("a class name");
        }
        sink_.BeginRecord(className, name);
        while (token_.kind == FormToken::Kind::Name && !AtObjectHeader() && !IsKeyword("end"))
            sink_.Property(Property(depth));
        sink_.EndProperties();
        bool hasChildren = false;
        for (; AtObjectHeader(); hasChildren = true)
            Object(depth + 1);
        if (!IsKeyword("end"))
            Fail(std::string(hasChildren ? "Expected " : "Expected a property, ") +
                 "\"object\" or \"end\" but found " + token_.Shown());
        Advance();
        sink_.EndRecord();
    }

    // Name[.Name...] = value
    FormProperty Property(int depth) {
        const Place start = Here();
        std::string name = std::move(token_.text);
        Advance();
        while (token_.IsSymbol('.')) {
            Advance();
            if (token_.kind != FormToken::Kind::Name)
                Fail("Expected a property name after \".\" but found " + token_.Shown());
            name += '.';
            name += token_.text;
            Advance();
        }
        const ShortString checked = Checked(start, name, "A property name");
        Expect('=');
        return {checked, Value(depth)};
    }

    FormValue Value(int depth) {
        const Place start = Here();
        switch (token_.kind) {
        case FormToken::Kind::Integer: {
            const std::int32_t integer = token_.integer;
            Advance();
            return FormValue::Integer(integer);
        }
        case FormToken::Kind::Float: {
            const Extended80 number = token_.number;
            Advance();
            return FormValue::Float(number);
        }
        case FormToken::Kind::String:
            return String();
        case FormToken::Kind::Name: {
            const std::string word = std::move(token_.text);
            Advance();
            if (word == "True" || word == "False")
                return FormValue::Boolean(word == "True");
            return FormValue::Identifier(Checked(start, word, "An identifier"));
        }
        case FormToken::Kind::Symbol:
            if (token_.IsSymbol('['))
                return Set();
            if (token_.IsSymbol('{')) {
                FormValue data = FormValue::Binary(lexer_.BinaryData(start.line, start.column));
                Advance();
                return data;
            }
            if (token_.IsSymbol('('))
                return List(depth + 1);
            if (token_.IsSymbol('<'))
                Fail("A collection (<item ... end>) cannot be written into a 16-bit form file");
            break;
        case FormToken::Kind::EndOfText:
            break;
        }
        Fail("Expected a value but found " + token_.Shown());
    }

    // 'text'#13#10'more' + 'text on the next line'
    FormValue String() {
        const Place start = Here();
        std::string text = std::move(token_.text);
        Advance();
        while (token_.IsSymbol('+')) {
            Advance();
            if (token_.kind != FormToken::Kind::String)
                Fail("Expected a string after \"+\" but found " + token_.Shown());
            text += token_.text;
            Advance();
        }
        return FormValue::String(Checked(start, text, "A string"));
    }

    // [member, member]
    FormValue Set() {
        Advance();
        std::vector<ShortString> members;
        if (!token_.IsSymbol(']')) {
            members.push_back(Name("a set member"));
            while (token_.IsSymbol(',')) {
                Advance();
                members.push_back(Name("a set member"));
            }
        }
        Expect(']');
        return FormValue::Set(std::move(members));
    }

    // ( value value ... )
    FormValue List(int depth) {
        Nest(depth);
        Advance();
        std::vector<FormValue> items;
        while (!token_.IsSymbol(')')) {
            if (token_.kind == FormToken::Kind::EndOfText)
                Fail("Expected a value or \")\" but found " + token_.Shown());
            items.push_back(Value(depth));
        }
        Advance();
        return FormValue::List(std::move(items));
    }

    FormLexer lexer_;
    FormRecordSink& sink_;
    FormToken token_;
};

} // namespace

void ReadFormText(std::string_view text, FormRecordSink& sink) {
    FormTextParser(text, sink).Form();
}

FormComponent ReadFormText(std::string_view text) {
    FormTreeBuilder builder;
    ReadFormText(text, builder);
    return std::move(builder.Root());
}

} // namespace oriel
