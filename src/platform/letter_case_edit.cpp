/*
 * Rewrites an edit's ASCII letters in one case and reports whether any had to change.
 */
#include "platform/letter_case_edit.h"

#include <QLineEdit>

namespace oriel {

bool KeepLetterCase(QLineEdit* edit, LetterCase letterCase) {
    const char16_t from = letterCase == LetterCase::Upper ? u'a' : u'A';
    const char16_t to = letterCase == LetterCase::Upper ? u'A' : u'a';
    QString text = edit->text();
    bool changed = false;
    for (QChar& c : text)
        if (c.unicode() >= from && c.unicode() < from + 26) {
            c = QChar(static_cast<char16_t>(c.unicode() - from + to));
            changed = true;
        }
    if (!changed)
        return false;
    // setText moves the cursor to the end, so its position is saved first; letters change one for
    // one, so it still fits.
    const int cursor = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(cursor);
    return true;
}

} // namespace oriel
