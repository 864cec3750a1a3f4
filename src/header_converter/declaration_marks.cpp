#include "header_converter/declaration_marks.h"

#include <string_view>

namespace oriel {

namespace {

// Sets mark to the position when it is not set yet and the word starts at index.
void MarkWord(int& mark, std::string_view line, std::size_t index, std::string_view word) {
    if (mark == 0 && line.substr(index, word.size()) == word)
        mark = static_cast<int>(index) + 1;
}

} // namespace

DeclarationMarks FindDeclarationMarks(const ShortString& line) {
    DeclarationMarks marks;
    const std::string_view text = line.View();
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case 't':
            MarkWord(marks.typedefWord, text, i, "typedef ");
            break;
        case 's':
            MarkWord(marks.structWord, text, i, "struct ");
            break;
        case 'u':
            MarkWord(marks.unionWord, text, i, "union ");
            break;
        case 'e':
            MarkWord(marks.enumWord, text, i, "enum ");
            break;
        case '(':
            if (marks.parenthesis == 0)
                marks.parenthesis = static_cast<int>(i) + 1;
            break;
        default:
            break;
        }
    }
    return marks;
}

} // namespace oriel
