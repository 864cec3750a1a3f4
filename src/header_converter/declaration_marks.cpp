#include "header_converter/declaration_marks.h"

#include "platform/byte_scan.h"

#include <bit>
#include <string_view>

namespace oriel {

namespace {

bool StartsAt(std::string_view text, std::size_t index, std::string_view word) {
    if (text.size() - index < word.size())
        return false;
    for (std::size_t k = 1; k < word.size(); ++k)
        if (text[index + k] != word[k])
            return false;
    return true;
}

// Sets mark to the position when it is not set yet and the word starts at index.
void MarkWord(int& mark, std::string_view text, std::size_t index, std::string_view word) {
    if (mark == 0 && StartsAt(text, index, word))
        mark = static_cast<int>(index) + 1;
}

// Marks what begins at index, whose character is the first of a word or a "(".
void MarkAt(DeclarationMarks& marks, std::string_view text, std::size_t index) {
    switch (text[index]) {
    case 't':
        MarkWord(marks.typedefWord, text, index, "typedef ");
        break;
    case 's':
        MarkWord(marks.structWord, text, index, "struct ");
        break;
    case 'u':
        MarkWord(marks.unionWord, text, index, "union ");
        break;
    case 'e':
        MarkWord(marks.enumWord, text, index, "enum ");
        break;
    case '(':
        if (marks.parenthesis == 0)
            marks.parenthesis = static_cast<int>(index) + 1;
        break;
    default:
        break;
    }
}

} // namespace

DeclarationMarks FindDeclarationMarks(const ShortString& line) {
    DeclarationMarks marks;
    const std::string_view text = line.View();

    // Whole blocks: only the places of a first character are looked at.
    std::size_t i = 0;
    for (; i + ByteBlockSize <= text.size(); i += ByteBlockSize)
        for (std::uint32_t firsts = BytesAmong<'t', 's', 'u', 'e', '('>(text.data() + i);
             firsts != 0; firsts &= firsts - 1)
            MarkAt(marks, text, i + static_cast<std::size_t>(std::countr_zero(firsts)));

    // The rest, one by one.
    for (; i < text.size(); ++i)
        MarkAt(marks, text, i);
    return marks;
}

} // namespace oriel
