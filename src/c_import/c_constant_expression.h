// Evaluates C constant expressions: those of #if, of array sizes and enumerators, and the
// bodies of macros that stand for numbers.
#pragma once

#include "c_import/c_token.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oriel::c_import {

struct ConstantValue {
    bool isFloat = false;
    bool isUnsigned = false;
    std::uint64_t bits = 0; // the integer, two's complement
    double floating = 0;

    static ConstantValue Signed(std::int64_t value) {
        return {false, false, static_cast<std::uint64_t>(value), 0};
    }
    std::int64_t AsSigned() const { return static_cast<std::int64_t>(bits); }
    bool IsTrue() const { return isFloat ? floating != 0 : bits != 0; }
};

// An arithmetic type a cast converts to.
struct ScalarType {
    int size = 4; // bytes
    bool isUnsigned = false;
    bool isFloat = false;
};

struct ExpressionContext {
    // The value of an identifier (an enumerator); none makes the expression not constant.
    std::function<std::optional<ConstantValue>(const std::string&)> identifier;
    // The arithmetic type the tokens name, for casts; none when they name no such type.
    std::function<std::optional<ScalarType>(const std::vector<Token>&)> scalarType;
    // The size of the type the tokens name, for sizeof.
    std::function<std::optional<std::uint64_t>(const std::vector<Token>&)> sizeOf;
};

// The value of the whole token list, or none when it is not a constant expression.
std::optional<ConstantValue> EvaluateConstant(const std::vector<Token>& tokens,
                                              const ExpressionContext& context);

// The value of a number token (integer or floating), none when it is not a C number.
std::optional<ConstantValue> NumberValue(const std::string& text);

// The value of a character literal ('a', '\n', '\x41'), none when it is not one.
std::optional<ConstantValue> CharacterValue(const std::string& text);

// The bytes a string literal's text stands for (without its quotes and prefix).
std::optional<std::string> StringBytes(const std::string& text);

} // namespace oriel::c_import
