/*
 * Computes the value of a C constant expression from its tokens and reads number, character and
 * string literals on their own. EvaluateConstant runs an Evaluator, whose methods descend from the
 * comma operator through ?: and the binary operators to Unary, moving the shared position_
 * forward; an empty optional passes up and makes the whole expression not constant. Integers are
 * held as 64-bit two's complement with a signedness flag, floating values as double. Identifiers,
 * casts and sizeof are answered by the caller's ExpressionContext, so nothing here knows about
 * declarations.
 */
#include "c_import/c_constant_expression.h"

#include "platform/hex_digits.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace oriel::c_import {
namespace {

// Reads the escape sequence after a backslash at text[i]; advances i past it.
std::optional<unsigned> Escape(const std::string& text, std::size_t& i) {
    const char c = text[i++];
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'v':
        return '\v';
    case 'e':
        return 27;
    case '\\':
    case '\'':
    case '"':
    case '?':
        return static_cast<unsigned char>(c);
    case 'x': {
        // Takes every hex digit that follows, as C does, so "\x41b" is one escape of value 0x41B
        // and not an 'A' and a 'b'. No range is applied here; StringBytes refuses values above
        // 255.
        unsigned value = 0;
        std::size_t digits = 0;
        while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 16 + HexDigitValue(text[i]);
            ++i;
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        return value;
    }
    default:
        if (c >= '0' && c <= '7') {
            // An octal escape has at most three digits, this one and two more: "\101" gives (1 * 8
            // + 0) * 8 + 1 = 65, and in "\1012" the 2 is left for the caller.
            unsigned value = static_cast<unsigned>(c - '0');
            for (int n = 0; n < 2 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++n)
                value = value * 8 + static_cast<unsigned>(text[i++] - '0');
            return value;
        }
        return std::nullopt;
    }
}

// The characters between the quotes of a literal; `prefix` is what stands before them.
std::optional<std::string> Quoted(const std::string& text, char quote, std::string& prefix) {
    const std::size_t open = text.find(quote);
    // The size test refuses a lone quote, which would otherwise serve as both the opening and the
    // closing one.
    if (open == std::string::npos || text.size() < open + 2 || text.back() != quote)
        return std::nullopt;
    prefix = text.substr(0, open);
    return text.substr(open + 1, text.size() - open - 2);
}

// Converts a value to a type as a cast does. For an integer type narrower than 8 bytes the low
// bits are kept and then sign-extended if the type is signed: 300 to one unsigned byte gives 44,
// while 200 to one signed byte has bit 7 set and gives -56.
ConstantValue Truncated(ConstantValue value, const ScalarType& type) {
    if (type.isFloat) {
        if (!value.isFloat)
            value.floating = value.isUnsigned ? static_cast<double>(value.bits)
                                              : static_cast<double>(value.AsSigned());
        value.isFloat = true;
        return value;
    }
    if (value.isFloat)
        value.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value.floating));
    value.isFloat = false;
    // An 8-byte type needs no masking, and shifting by 64 to build its mask would be undefined.
    if (type.size < 8) {
        const int bits = type.size * 8;
        const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
        value.bits &= mask;
        if (!type.isUnsigned && (value.bits >> (bits - 1)) != 0)
            value.bits |= ~mask;
    }
    value.isUnsigned = type.isUnsigned;
    return value;
}

// A recursive-descent evaluator of the C conditional expression grammar.
class Evaluator {
public:
    Evaluator(const std::vector<Token>& tokens, const ExpressionContext& context)
        : tokens_(tokens), context_(context) {}

    std::optional<ConstantValue> Whole() {
        std::optional<ConstantValue> value = Comma();
        if (!value || position_ != tokens_.size())
            return std::nullopt;
        return value;
    }

private:
    using Value = std::optional<ConstantValue>;

    bool At(std::string_view punctuator) const {
        return position_ < tokens_.size() && tokens_[position_].Is(punctuator);
    }
    bool Take(std::string_view punctuator) {
        if (!At(punctuator))
            return false;
        ++position_;
        return true;
    }

    Value Comma() {
        Value value = Conditional();
        while (value && Take(","))
            value = Conditional();
        return value;
    }

    Value Conditional() {
        Value condition = Binary(0);
        if (!condition || !Take("?"))
            return condition;
        // Both branches have to be read to get past them, but only the chosen one counts as
        // evaluated: "1 ? 2 : 1 / 0" gives 2. An unknown name in the other branch still fails the
        // whole expression.
        Value whenTrue = Operand(condition->IsTrue(), [this] { return Comma(); });
        if (!whenTrue || !Take(":"))
            return std::nullopt;
        Value whenFalse = Operand(!condition->IsTrue(), [this] { return Conditional(); });
        if (!whenFalse)
            return std::nullopt;
        return condition->IsTrue() ? whenTrue : whenFalse;
    }

    // A higher number binds tighter; 0 means the token is no binary operator, which stops the loop
    // in Binary at ")", ":" or ",".
    static int Precedence(const std::string& op) {
        static const std::pair<const char*, int> table[] = {
            {"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4},  {"&", 5},  {"==", 6},
            {"!=", 6}, {"<", 7},  {">", 7}, {"<=", 7}, {">=", 7}, {"<<", 8},
            {">>", 8}, {"+", 9},  {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10}};
        for (const auto& [name, precedence] : table)
            if (op == name)
                return precedence;
        return 0;
    }

    // Reads operators that bind tighter than minimum and folds them from the left. The right
    // operand is read with the operator's own precedence as its minimum, so an equal operator
    // stops there and is left for this loop: "10 - 4 - 3" is (10 - 4) - 3 = 3, while in "1 + 2 *
    // 3" the right operand takes the * and the result is 7.
    Value Binary(int minimum) {
        Value left = Unary();
        while (left && position_ < tokens_.size() &&
               tokens_[position_].kind == TokenKind::Punctuator) {
            const std::string op = tokens_[position_].text;
            const int precedence = Precedence(op);
            if (precedence == 0 || precedence <= minimum)
                break;
            ++position_;
            const bool evaluated = op == "&&" ? left->IsTrue() : op != "||" || !left->IsTrue();
            Value right = Operand(evaluated, [&] { return Binary(precedence); });
            if (!right)
                return std::nullopt;
            left = Apply(op, *left, *right);
        }
        return left;
    }

    // An operand read by `read`; one that is not evaluated (after && or ||, a branch of ?:
    // not taken) may divide by zero.
    template <typename Read> Value Operand(bool evaluated, Read read) {
        // A counter and not a flag, because operands nest: in "0 && (1 && 1 / 0)" the inner right
        // side counts by its own operator, yet the outer level still keeps the division from
        // failing.
        if (!evaluated)
            ++unevaluated_;
        Value value = read();
        if (!evaluated)
            --unevaluated_;
        return value;
    }

    // Logical operators come first because they give 0 or 1 whatever the operand types. If either
    // side is floating, both are converted to double, and operators with no floating meaning, such
    // as % and <<, give none.
    Value Apply(const std::string& op, ConstantValue a, ConstantValue b) const {
        if (op == "&&")
            return ConstantValue::Signed(a.IsTrue() && b.IsTrue());
        if (op == "||")
            return ConstantValue::Signed(a.IsTrue() || b.IsTrue());
        if (a.isFloat || b.isFloat) {
            const double x = a.isFloat ? a.floating
                                       : (a.isUnsigned ? static_cast<double>(a.bits)
                                                       : static_cast<double>(a.AsSigned()));
            const double y = b.isFloat ? b.floating
                                       : (b.isUnsigned ? static_cast<double>(b.bits)
                                                       : static_cast<double>(b.AsSigned()));
            ConstantValue result;
            result.isFloat = true;
            if (op == "+")
                result.floating = x + y;
            else if (op == "-")
                result.floating = x - y;
            else if (op == "*")
                result.floating = x * y;
            else if (op == "/")
                result.floating = x / y;
            else if (op == "<")
                return ConstantValue::Signed(x < y);
            else if (op == ">")
                return ConstantValue::Signed(x > y);
            else if (op == "<=")
                return ConstantValue::Signed(x <= y);
            else if (op == ">=")
                return ConstantValue::Signed(x >= y);
            else if (op == "==")
                return ConstantValue::Signed(x == y);
            else if (op == "!=")
                return ConstantValue::Signed(x != y);
            else
                return std::nullopt;
            return result;
        }
        // As in C, one unsigned operand makes the operation unsigned, so "-1 > 0u" is true. Sums
        // and products are formed on the unsigned bits, where overflow wraps instead of being
        // undefined.
        const bool isUnsigned = a.isUnsigned || b.isUnsigned;
        const std::uint64_t x = a.bits;
        const std::uint64_t y = b.bits;
        const std::int64_t sx = a.AsSigned();
        const std::int64_t sy = b.AsSigned();
        ConstantValue result;
        result.isUnsigned = isUnsigned;
        if (op == "+")
            result.bits = x + y;
        else if (op == "-")
            result.bits = x - y;
        else if (op == "*")
            result.bits = x * y;
        else if (op == "/" || op == "%") {
            // Division by zero and the one signed quotient that does not fit, INT64_MIN / -1, must
            // not reach the machine's division. In an operand that does not count they give a
            // placeholder 0 so that reading can go on; elsewhere the expression has no value.
            if (y == 0 || (!isUnsigned && sy == -1 && sx == INT64_MIN))
                return unevaluated_ > 0 ? Value(result) : std::nullopt;
            if (isUnsigned)
                result.bits = op == "/" ? x / y : x % y;
            else
                result.bits = static_cast<std::uint64_t>(op == "/" ? sx / sy : sx % sy);
        } else if (op == "<<") {
            // A shift takes its signedness from the left operand alone. Counts of 64 or more,
            // among them negative ones seen as unsigned, are handled apart because C++ leaves such
            // shifts undefined.
            result.isUnsigned = a.isUnsigned;
            result.bits = y >= 64 ? 0 : x << y;
        } else if (op == ">>") {
            result.isUnsigned = a.isUnsigned;
            // Shifting right this far leaves only copies of the sign: 0 for an unsigned or
            // non-negative value, all ones for a negative one.
            if (y >= 64)
                result.bits = a.isUnsigned || sx >= 0 ? 0 : ~std::uint64_t{0};
            else
                result.bits = a.isUnsigned ? x >> y : static_cast<std::uint64_t>(sx >> y);
        } else if (op == "&")
            result.bits = x & y;
        else if (op == "|")
            result.bits = x | y;
        else if (op == "^")
            result.bits = x ^ y;
        else {
            bool truth = false;
            if (op == "==")
                truth = x == y;
            else if (op == "!=")
                truth = x != y;
            else if (op == "<")
                truth = isUnsigned ? x < y : sx < sy;
            else if (op == ">")
                truth = isUnsigned ? x > y : sx > sy;
            else if (op == "<=")
                truth = isUnsigned ? x <= y : sx <= sy;
            else if (op == ">=")
                truth = isUnsigned ? x >= y : sx >= sy;
            return ConstantValue::Signed(truth);
        }
        return result;
    }

    // The tokens of a parenthesised group starting at position_ (at its "("), without the
    // parentheses; position_ is left after the ")". None when unbalanced.
    std::optional<std::vector<Token>> Group() {
        std::size_t depth = 0;
        const std::size_t start = position_;
        for (std::size_t i = position_; i < tokens_.size(); ++i) {
            if (tokens_[i].Is("("))
                ++depth;
            else if (tokens_[i].Is(")") && --depth == 0) {
                position_ = i + 1;
                return std::vector<Token>(tokens_.begin() + static_cast<long>(start) + 1,
                                          tokens_.begin() + static_cast<long>(i));
            }
        }
        return std::nullopt;
    }

    Value Unary() {
        if (position_ >= tokens_.size())
            return std::nullopt;
        const Token& token = tokens_[position_];
        if (token.kind == TokenKind::Punctuator) {
            const std::string op = token.text;
            if (op == "+" || op == "-" || op == "~" || op == "!") {
                ++position_;
                Value operand = Unary();
                if (!operand)
                    return std::nullopt;
                ConstantValue value = *operand;
                if (op == "!")
                    return ConstantValue::Signed(!value.IsTrue());
                if (op == "-") {
                    if (value.isFloat)
                        value.floating = -value.floating;
                    else
                        value.bits = ~value.bits + 1;
                } else if (op == "~") {
                    if (value.isFloat)
                        return std::nullopt;
                    value.bits = ~value.bits;
                }
                return value;
            }
            if (op == "(") {
                // A parenthesis opens either a cast or a subexpression. Group steps over it first;
                // if something follows and the context finds a type inside, it is a cast that
                // applies to the next unary operand only: "(int)2.9 + 1" is 2 + 1. Otherwise the
                // inside is read again in place.
                const std::size_t open = position_;
                std::optional<std::vector<Token>> inner = Group();
                if (!inner)
                    return std::nullopt;
                if (context_.scalarType && position_ < tokens_.size() && !inner->empty()) {
                    if (std::optional<ScalarType> type = context_.scalarType(*inner)) {
                        Value operand = Unary();
                        if (!operand)
                            return std::nullopt;
                        return Truncated(*operand, *type);
                    }
                }
                const std::size_t after = position_;
                // The inner expression must stop exactly at its ")"; "(1 2)" stops early and has
                // no value. Reading in place, not with a new evaluator, keeps unevaluated_ in
                // force.
                position_ = open + 1;
                Value value = Comma();
                if (!value || position_ != after - 1)
                    return std::nullopt;
                position_ = after;
                return value;
            }
            return std::nullopt;
        }
        // sizeof is an identifier token, so it is tested before the name lookup below. Only the
        // parenthesised form is read; "sizeof x" gives none.
        if (token.IsIdentifier("sizeof")) {
            ++position_;
            if (!At("(") || !context_.sizeOf)
                return std::nullopt;
            std::optional<std::vector<Token>> inner = Group();
            if (!inner)
                return std::nullopt;
            std::optional<std::uint64_t> size = context_.sizeOf(*inner);
            if (!size)
                return std::nullopt;
            ConstantValue value;
            value.isUnsigned = true;
            value.bits = *size;
            return value;
        }
        ++position_;
        switch (token.kind) {
        case TokenKind::Number:
            return NumberValue(token.text);
        case TokenKind::Character:
            return CharacterValue(token.text);
        case TokenKind::Identifier:
            if (context_.identifier)
                return context_.identifier(token.text);
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    const std::vector<Token>& tokens_;
    const ExpressionContext& context_;
    std::size_t position_ = 0;
    int unevaluated_ = 0; // the depth of operands that are not evaluated
};

} // namespace

std::optional<ConstantValue> NumberValue(const std::string& source) {
    std::string text;
    for (char c : source)
        if (c != '\'')
            text.push_back(c);
    if (text.empty())
        return std::nullopt;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // In a hex number e and E are digits, so 0x1E is the integer 30, and only a point or a p
    // exponent makes it floating: 0x1p4 is 16.0.
    const bool floating = text.find('.') != std::string::npos ||
                          (!hex && text.find_first_of("eE") != std::string::npos) ||
                          (hex && text.find_first_of("pP") != std::string::npos);
    ConstantValue value;
    if (floating) {
        char* end = nullptr;
        value.isFloat = true;
        value.floating = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot use, and only a single f or l may follow;
        // "1e" leaves "e" behind and is refused.
        const std::string suffix = end;
        if (!suffix.empty() && suffix != "f" && suffix != "F" && suffix != "l" && suffix != "L")
            return std::nullopt;
        return value;
    }
    int base = 10;
    std::size_t start = 0;
    if (hex) {
        base = 16;
        start = 2;
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        base = 2;
        start = 2;
    } else if (text[0] == '0') {
        // start stays at 0 here so that the leading 0 counts as a digit, which makes plain "0" a
        // number. In "08" the 8 ends the digits and is then refused as a suffix.
        base = 8;
    }
    std::size_t end = start;
    std::uint64_t bits = 0;
    for (; end < text.size(); ++end) {
        const int digit = HexDigitValue(text[end]); // NotHexDigit is above every base
        if (digit >= base)
            break;
        bits = bits * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    if (end == start)
        return std::nullopt;
    std::string suffix;
    for (std::size_t i = end; i < text.size(); ++i)
        suffix.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
    if (suffix.find_first_not_of("ul") != std::string::npos || suffix.size() > 3)
        return std::nullopt;
    value.bits = bits;
    // Without a u the value stays signed as long as it fits: 0xFFFFFFFF is the signed 4294967295,
    // while 0xFFFFFFFFFFFFFFFF is unsigned.
    value.isUnsigned = suffix.find('u') != std::string::npos ||
                       (base != 10 && bits > static_cast<std::uint64_t>(INT64_MAX)) ||
                       bits > static_cast<std::uint64_t>(INT64_MAX);
    return value;
}

std::optional<ConstantValue> CharacterValue(const std::string& text) {
    std::string prefix;
    const std::optional<std::string> inner = Quoted(text, '\'', prefix);
    if (!inner || inner->empty())
        return std::nullopt;
    std::size_t i = 0;
    unsigned code = 0;
    if ((*inner)[0] == '\\') {
        ++i;
        const std::optional<unsigned> escaped = Escape(*inner, i);
        if (!escaped)
            return std::nullopt;
        code = *escaped;
    } else {
        code = static_cast<unsigned char>((*inner)[i++]);
    }
    // Just one character or escape may stand between the quotes, so 'ab' has no value. A character
    // that takes several bytes in the source is refused as well.
    if (i != inner->size())
        return std::nullopt;
    // A plain char is signed here, a wide one is an int.
    if (prefix.empty())
        return ConstantValue::Signed(static_cast<signed char>(code));
    // So L'\xff' gives 255 where '\xff' gives -1.
    return ConstantValue::Signed(code);
}

std::optional<std::string> StringBytes(const std::string& text) {
    std::string prefix;
    const std::optional<std::string> inner = Quoted(text, '"', prefix);
    // Only plain and u8 literals are taken, as their code units are single bytes; L"...", u"..."
    // and U"..." give none.
    if (!inner || !(prefix.empty() || prefix == "u8"))
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < inner->size();) {
        if ((*inner)[i] == '\\') {
            ++i;
            const std::optional<unsigned> escaped = Escape(*inner, i);
            // Each escape has to fit the one byte it becomes; a null byte from "\0" is kept like
            // the others.
            if (!escaped || *escaped > 255)
                return std::nullopt;
            bytes.push_back(static_cast<char>(*escaped));
        } else {
            bytes.push_back((*inner)[i++]);
        }
    }
    return bytes;
}

std::optional<ConstantValue> EvaluateConstant(const std::vector<Token>& tokens,
                                              const ExpressionContext& context) {
    return Evaluator(tokens, context).Whole();
}

} // namespace oriel::c_import
