#include "header_converter/type_text.h"

#include "platform/ascii_characters.h"
#include "platform/byte_scan.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// Bit i is set when block[i] is a blank that a blank or a star follows; the block and the
// byte after it must be readable.
std::uint32_t FoldingBlanks(const char* block) {
    return BytesAmong<' '>(block) & BytesAmong<' ', '*'>(block + 1);
}

// The position, from `from` on, of the first blank before `last` - 1 that a blank or a star
// follows; `last` when there is none. A block of positions is looked at together; the last,
// shorter one in a copy padded with zero bytes.
std::size_t FirstFoldingBlank(const char* text, std::size_t from, std::size_t last) {
    std::size_t i = from;
    for (; i + ByteBlockSize + 1 <= last; i += ByteBlockSize)
        if (const std::uint32_t folding = FoldingBlanks(text + i))
            return i + static_cast<std::size_t>(std::countr_zero(folding));

    const std::size_t rest = last - i; // at most a block
    if (rest < 2)
        return last;
    char padded[2 * ByteBlockSize] = {};
    std::memcpy(padded, text + i, rest);
    const std::uint32_t folding = FoldingBlanks(padded) & ((1u << (rest - 1)) - 1);
    return folding ? i + static_cast<std::size_t>(std::countr_zero(folding)) : last;
}

} // namespace

void UpperCaseText(ShortString& text) {
    for (int i = 1; i <= text.Length(); ++i)
        if (text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

void NormalizeText(ShortString& text) {
    // Leading and trailing blanks and control characters.
    const std::string_view view = text.View();
    std::size_t first = 0;
    std::size_t last = view.size();
    while (first < last && IsBlankOrControl(view[first]))
        ++first;
    while (last > first && IsBlankOrControl(view[last - 1]))
        --last;

    // The text up to the first blank that a blank or a star follows stays as it is.
    const std::size_t unchanged = FirstFoldingBlank(view.data(), first, last);
    char* const out = text.Data();
    if (first > 0)
        std::memmove(out, view.data() + first, unchanged - first);

    // In one walk over the rest, moved forward in place: double blanks fold, and a blank goes
    // before a star that is not the last character.
    std::size_t length = unchanged - first;
    for (std::size_t i = unchanged; i < last; ++i) {
        const char c = view[i];
        if (c == ' ' && length > 0 && out[length - 1] == ' ')
            continue;
        if (c == '*' && i + 1 < last && length > 0 && out[length - 1] == ' ')
            --length;
        out[length++] = c;
    }
    text.SetLength(static_cast<int>(length));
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
            if (b > 1 && IsAsciiLetterOrDigit(text[b - 1]))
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
