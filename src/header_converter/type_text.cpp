#include "header_converter/type_text.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace oriel {

const char* const ModifierWords[ModifierWordCount] = {
    "PASCAL", "WINGAPI", "WINAPI", "APIENTRY", "EXPENTRY", "EXPORT", "EXTERN",   "HUGE",   "FAR",
    "NEAR",   "INLINE",  "AUTO",   "EXTERN",   "REGISTER", "STATIC", "VOLATILE", "SIGNED", "STRUCT",
};

namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool EndsWithBlankStar(const ShortString& text) {
    const int n = text.Length();
    return n >= 2 && text[n] == '*' && text[n - 1] == ' ';
}

bool MayFollowModifierWord(char c) {
    return c == ' ' || c == ')' || c == '*' || c == ';';
}

// Bit c - 'A' stands for each capital letter in the text.
std::uint32_t CapitalsIn(std::string_view text) {
    std::uint32_t capitals = 0;
    for (const char c : text)
        if (c >= 'A' && c <= 'Z')
            capitals |= 1u << (c - 'A');
    return capitals;
}

// The words as texts, and the capitals of each.
const std::array<ShortString, ModifierWordCount> ModifierWordTexts = [] {
    std::array<ShortString, ModifierWordCount> texts;
    for (int i = 0; i < ModifierWordCount; ++i)
        texts[i] = ModifierWords[i];
    return texts;
}();

const std::array<std::uint32_t, ModifierWordCount> ModifierWordCapitals = [] {
    std::array<std::uint32_t, ModifierWordCount> capitals{};
    for (int i = 0; i < ModifierWordCount; ++i)
        capitals[i] = CapitalsIn(ModifierWords[i]);
    return capitals;
}();

} // namespace

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void UpperCaseText(ShortString& text) {
    for (int i = 1; i <= text.Length(); ++i)
        if (text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

void NormalizeText(ShortString& text) {
    // Leading blanks: the first of positions 1 .. length-1 above a blank, else the length.
    int first = 1;
    while (first < text.Length() && IsBlankOrControl(text[first]))
        ++first;
    if (first > 1)
        Delete(text, 1, first - 1);

    // Trailing blanks.
    while (!text.Empty() && IsBlankOrControl(text[text.Length()]))
        text.SetLength(text.Length() - 1);

    // Double blanks.
    for (int i = 2; i < text.Length();) {
        if (text[i] == ' ' && text[i - 1] == ' ')
            Delete(text, i, 1);
        else
            ++i;
    }

    // A blank before a star, unless the star is the last character.
    for (int i = 2; i < text.Length();) {
        if (text[i] == '*' && text[i - 1] == ' ')
            Delete(text, i - 1, 1);
        else
            ++i;
    }
}

bool StripModifierWords(ShortString& text) {
    bool removedCallingConvention = false;
    std::uint32_t capitals = CapitalsIn(text.View());
    for (int place = 1; place <= ModifierWordCount; ++place) {
        // A word can only occur where each of its letters does.
        const std::uint32_t wordCapitals = ModifierWordCapitals[place - 1];
        if ((wordCapitals & capitals) != wordCapitals)
            continue;
        const ShortString& word = ModifierWordTexts[place - 1];
        const int n = word.Length();
        for (;;) {
            // Only the first occurrence of the word is ever examined.
            const int b = Pos(word, text);
            if (b == 0)
                break;
            if (b > 1 && IsLetterOrDigit(text[b - 1]))
                break;
            if (b + n <= text.Length() && !MayFollowModifierWord(text[b + n]))
                break;

            Delete(text, b, n);
            if (b > 1 && text[b - 1] == '_')
                Delete(text, b - 1, 1);
            NormalizeText(text);
            while (EndsWithBlankStar(text))
                Delete(text, text.Length() - 1, 1);
            if (place <= CallingConventionWordCount)
                removedCallingConvention = true;
            capitals = CapitalsIn(text.View());

            if (text.Empty())
                break;
        }
    }
    NormalizeText(text);
    return removedCallingConvention;
}

} // namespace oriel
