/*
 * Parses form text by recursive descent, one token ahead, and hands each record to the sink as it
 * is read. For a record the sink gets BeginRecord, its properties, EndProperties, the child
 * records in the same way and then EndRecord. A value, with any lists or collections inside it, is
 * built whole before the sink sees its property. A fault throws at once, so the sink may already
 * hold the records and properties before it. What only later streams hold is refused for the
 * original generation at the place it starts.
 */
#include "form_file/form_text_reader.h"

#include "form_file/form_errors.h"
#include "form_file/form_limits.h"
#include "form_file/form_text_lexer.h"

#include <limits>
#include <utility>

namespace oriel {

namespace {

// What names a later stream in a message about what a 16-bit form file cannot hold.
constexpr std::string_view LaterFormats = "--format 32 or --format stream writes it";

// Each method that reads a construct expects token_ at its first token and leaves token_ at the
// first one after it. Keeping to this lets the methods call one another without looking back.
class FormTextParser {
public:
    FormTextParser(std::string_view text, FormRecordSink& sink, FormGeneration generation,
                   const std::function<void(std::size_t)>* passed = nullptr)
        : lexer_(text, generation), sink_(sink), later_(generation == FormGeneration::Later),
          passed_(passed) {
        // Reads the first token, so that token_ is valid before Form runs; this may already throw
        // for a bad character.
        Advance();
    }

    // A form has exactly one root object: a second one after the last "end" is a fault, as is an
    // empty text.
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
    // The lexer has read token_ as well, so the position told lies behind the token that follows
    // the property or record just finished.
    void Passed() const {
        if (passed_)
            (*passed_)(lexer_.Position());
    }
    Place Here() const { return {token_.line, token_.column}; }

    [[noreturn]] void Fail(const std::string& problem) const { Fail(Here(), problem); }
    [[noreturn]] static void Fail(Place at, const std::string& problem) {
        throw EFormSyntaxError(at.line, at.column, problem);
    }
    // What only a later stream holds, at the place it starts.
    [[noreturn]] static void OnlyLater(Place at, const std::string& what) {
        Fail(at, what + " cannot be written into a 16-bit form file; " + std::string(LaterFormats));
    }
    // Objects, lists and collections share one depth, counted from 0 at the root, so
    // MaxFormNesting levels pass and the next one fails. This bounds the recursion, whatever the
    // text holds.
    void Nest(int depth) const {
        if (depth >= MaxFormNesting)
            Fail("Objects or lists are nested more than " + std::to_string(MaxFormNesting) +
                 " deep");
    }

    // The name is the word, in any case.
    static bool IsWord(std::string_view name, std::string_view word) {
        if (name.size() != word.size())
            return false;
        // Setting bit 0x20 turns "E" (0x45) into "e" (0x65) and leaves "e" as it is. The words
        // compared with are all letters, so no other character can match one.
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((name[i] | 0x20) != (word[i] | 0x20))
                return false;
        return true;
    }
    bool IsKeyword(std::string_view keyword) const {
        return token_.kind == FormToken::Kind::Name && IsWord(token_.text, keyword);
    }
    void Expect(char symbol) {
        if (!token_.IsSymbol(symbol))
            Fail("Expected \"" + std::string(1, symbol) + "\" but found " + token_.Shown());
        Advance();
    }
    // A ShortString holds at most 255 characters, so the length is tested before the text is
    // turned into one.
    static ShortString Checked(Place at, const std::string& text, const char* what) {
        if (text.size() > static_cast<std::size_t>(ShortString::MaxLength))
            Fail(at, std::string(what) + " is longer than 255 characters");
        return ShortString(text);
    }
    // Takes any name token, keywords included: in "object End: TEdit" the component is named End.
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

    // [N] after a record's class or a collection's "item": an integer of 32 bits.
    std::int32_t Position(const char* what) {
        // Entered at the "[". A missing "]" is reported there, a number out of range at the number
        // itself.
        const Place start = Here();
        Advance();
        if (token_.kind != FormToken::Kind::Integer)
            Fail("Expected " + std::string(what) + " but found " + token_.Shown());
        // Needed because the lexer lets 64 bits through for the later generation, the one that
        // gets here: $FFFFFFFF arrives as 4294967295 and is refused.
        if (token_.integer < std::numeric_limits<std::int32_t>::min() ||
            token_.integer > std::numeric_limits<std::int32_t>::max())
            Fail(std::string(what) + " " + token_.text + " is out of range");
        const auto position = static_cast<std::int32_t>(token_.integer);
        Advance();
        if (!token_.IsSymbol(']'))
            Fail(start,
                 "Expected \"]\" after " + std::string(what) + " but found " + token_.Shown());
        Advance();
        return position;
    }

    // object|inherited|inline [Name:] TClass [[N]]  properties  child objects  end
    void Object(int depth) {
        // Checked before anything else is read, so an object too deep fails at its own header.
        Nest(depth);
        const Place start = Here();
        if (!AtObjectHeader())
            Fail("Expected \"object\" but found " + token_.Shown());
        FormRecordFlags flags;
        if (!IsKeyword("object")) {
            if (!later_)
                OnlyLater(start, "An \"" + token_.text + "\" object header");
            flags.inherited = IsKeyword("inherited");
            flags.isInline = IsKeyword("inline");
        }
        Advance();
        // Whether this is the component's name or its class shows only at the next token. In
        // "object OKButton: TButton" the ":" moves OKButton over to name; in "object TButton"
        // there is none and name stays empty.
        ShortString className = Name("a component name or a class name");
        ShortString name;
        if (token_.IsSymbol(':')) {
            Advance();
            name = className;
            className = Name("a class name");
        }
        if (token_.IsSymbol('[')) {
            if (!later_)
                OnlyLater(Here(), "A child position ([N] after the class name)");
            flags.childPosition = Position("a child position");
        }
        sink_.BeginRecord(className, name, flags);
        // The header words and "end" stop the properties in any case, so no property of a record
        // can start with one of them. Once a child has been read, a further property is a fault.
        while (token_.kind == FormToken::Kind::Name && !AtObjectHeader() && !IsKeyword("end")) {
            sink_.Property(Property(depth));
            Passed();
        }
        // Sent for a record without properties too, as the sink has no other sign that children or
        // the end come next.
        sink_.EndProperties();
        bool hasChildren = false;
        for (; AtObjectHeader(); hasChildren = true)
            Object(depth + 1);
        if (!IsKeyword("end"))
            Fail(std::string(hasChildren ? "Expected " : "Expected a property, ") +
                 "\"object\" or \"end\" but found " + token_.Shown());
        // The token after "end" is read before the sink hears of the end, so a fault in that token
        // leaves the record open there.
        Advance();
        sink_.EndRecord();
        Passed();
    }

    // Name[.Name...] = value
    FormProperty Property(int depth) {
        const Place start = Here();
        // The text may be moved out, since Advance replaces token_ right after. The caller has
        // made sure that it is a name.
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
        // The limit holds for the joined name, dots included, and a fault is reported at its first
        // part. White space around the dots is gone by now: "Font . Size" is "Font.Size".
        const ShortString checked = Checked(start, name, "A property name");
        Expect('=');
        return {checked, Value(depth)};
    }

    // The depth is that of the enclosing object, list or collection. Lists and collections pass on
    // one more; a set holds names alone and cannot nest.
    FormValue Value(int depth) {
        const Place start = Here();
        switch (token_.kind) {
        case FormToken::Kind::Integer: {
            const std::int64_t integer = token_.integer;
            Advance();
            // For the original generation the lexer has already kept integers to 32 bits, so Int64
            // arises for the later one, as with 3000000000.
            if (integer < std::numeric_limits<std::int32_t>::min() ||
                integer > std::numeric_limits<std::int32_t>::max())
                return FormValue::Int64(integer);
            return FormValue::Integer(static_cast<std::int32_t>(integer));
        }
        case FormToken::Kind::Float: {
            const Extended80 number = token_.number;
            Advance();
            return FormValue::Float(number);
        }
        case FormToken::Kind::String:
            return String();
        case FormToken::Kind::Name:
            return Word(start);
        case FormToken::Kind::Symbol:
            if (token_.IsSymbol('['))
                return Set();
            if (token_.IsSymbol('{')) {
                // The lexer stands right behind the "{", as no token has been read past it. An
                // Advance before this call would take the first hex digits as a token; the one
                // after it reads on behind the "}".
                FormValue data = FormValue::Binary(lexer_.BinaryData(start.line, start.column));
                Advance();
                return data;
            }
            if (token_.IsSymbol('('))
                return List(depth + 1);
            if (token_.IsSymbol('<')) {
                if (!later_)
                    OnlyLater(start, "A collection (<item ... end>)");
                return Collection(depth + 1);
            }
            break;
        case FormToken::Kind::EndOfText:
            break;
        }
        Fail("Expected a value but found " + token_.Shown());
    }

    // An identifier, dotted for a reference into another record ("Panel1.OKButton"); the
    // words of booleans and, for the later generation, of nil.
    FormValue Word(Place start) {
        std::string word = std::move(token_.text);
        Advance();
        // With a dot after it even "True" is the first part of a reference.
        if (!token_.IsSymbol('.')) {
            // The original generation takes just these two spellings as booleans: its "TRUE" and
            // "nil" become identifiers, while the later one takes the words in any case.
            if (word == "True" || word == "False")
                return FormValue::Boolean(word == "True");
            if (later_ && (IsWord(word, "True") || IsWord(word, "False")))
                return FormValue::Boolean(IsWord(word, "True"));
            if (later_ && IsWord(word, "nil"))
                return FormValue::Nil();
        }
        while (token_.IsSymbol('.')) {
            Advance();
            if (token_.kind != FormToken::Kind::Name)
                Fail("Expected an identifier after \".\" but found " + token_.Shown());
            word += '.';
            word += token_.text;
            Advance();
        }
        return FormValue::Identifier(Checked(start, word, "An identifier"));
    }

    // 'text'#13#10'more' + 'text on the next line'
    FormValue String() {
        const Place start = Here();
        std::string text = std::move(token_.text);
        std::u16string units = std::move(token_.units);
        bool wide = token_.wide;
        Advance();
        while (token_.IsSymbol('+')) {
            Advance();
            if (token_.kind != FormToken::Kind::String)
                Fail("Expected a string after \"+\" but found " + token_.Shown());
            // The first wide part converts what was gathered before it: in 'ab' + #233 the "ab"
            // moves to units as 0x61 and 0x62, then 0xE9 follows. Narrow parts after that are
            // widened one by one.
            if (token_.wide && !wide) {
                wide = true;
                units = Widened(text);
                text.clear();
            }
            if (wide)
                units += token_.wide ? token_.units : Widened(token_.text);
            else
                text += token_.text;
            Advance();
        }
        if (wide)
            return FormValue::WideString(std::move(units));
        // Measured on the joined text, so two parts of 200 characters fail together, at the start
        // of the first. Wide strings have returned above; the lexer makes none for the original
        // generation.
        if (!later_ && text.size() > static_cast<std::size_t>(ShortString::MaxLength))
            Fail(start, "A string is longer than 255 characters (" + std::to_string(text.size()) +
                            "), which a 16-bit form file cannot hold; " +
                            std::string(LaterFormats));
        return FormValue::String(std::move(text));
    }
    // Each byte one code unit.
    static std::u16string Widened(const std::string& bytes) {
        std::u16string units;
        units.reserve(bytes.size());
        // Without the step through unsigned char, a negative char would be sign-extended: 0xE9
        // would become 0xFFE9.
        for (const char c : bytes)
            units += static_cast<char16_t>(static_cast<unsigned char>(c));
        return units;
    }

    // [member, member]
    FormValue Set() {
        Advance();
        std::vector<ShortString> members;
        // "[]" is an empty set. After a comma a name must follow, so "[a,]" is refused. Order and
        // duplicates are kept.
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
        // Nothing but white space separates the values: ('a' 'b') holds two strings, ('a' + 'b')
        // one, and a comma is refused by Value. "()" is an empty list.
        while (!token_.IsSymbol(')')) {
            if (token_.kind == FormToken::Kind::EndOfText)
                Fail("Expected a value or \")\" but found " + token_.Shown());
            items.push_back(Value(depth));
        }
        Advance();
        return FormValue::List(std::move(items));
    }

    // < item [[N]] properties end  item ... end >
    FormValue Collection(int depth) {
        Nest(depth);
        Advance();
        std::vector<FormCollectionItem> items;
        while (!token_.IsSymbol('>')) {
            if (!IsKeyword("item"))
                Fail("Expected \"item\" or \">\" but found " + token_.Shown());
            Advance();
            FormCollectionItem item;
            if (token_.IsSymbol('['))
                item.order = Position("an order value");
            // Unlike a record, an item holds no child objects, so "end" alone stops the properties
            // and one named Object is allowed here. A collection inside an item counts one level
            // deeper.
            while (token_.kind == FormToken::Kind::Name && !IsKeyword("end"))
                item.properties.push_back(Property(depth));
            if (!IsKeyword("end"))
                Fail("Expected a property or \"end\" but found " + token_.Shown());
            Advance();
            items.push_back(std::move(item));
        }
        Advance();
        return FormValue::Collection(std::move(items));
    }

    FormLexer lexer_;
    FormRecordSink& sink_;
    bool later_;
    // Null when no progress is asked for; otherwise the caller's function, which must outlive the
    // parser.
    const std::function<void(std::size_t)>* passed_;
    // The first token not yet used. Advance overwrites it, so a method copies or moves out what it
    // needs before advancing.
    FormToken token_;
};

} // namespace

void ReadFormText(std::string_view text, FormRecordSink& sink, FormGeneration generation) {
    FormTextParser(text, sink, generation).Form();
}

// Calls passed after each property of a record and after each record's "end", children before
// their parent, with positions that never go back. A collection item's properties are not told one
// by one.
void ReadFormText(std::string_view text, FormRecordSink& sink, FormGeneration generation,
                  const std::function<void(std::size_t)>& passed) {
    FormTextParser(text, sink, generation, &passed).Form();
}

// Builds the whole tree in memory with a sink of its own and moves the root out. If reading
// throws, the partly built tree goes with the builder.
FormComponent ReadFormText(std::string_view text, FormGeneration generation) {
    FormTreeBuilder builder;
    ReadFormText(text, builder, generation);
    return std::move(builder.Root());
}

} // namespace oriel
