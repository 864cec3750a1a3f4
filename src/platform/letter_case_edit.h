// The edit boxes of the component library that keep their text in upper or in lower case: the
// letters a to z change, every other character stays.
#pragma once

class QLineEdit;

namespace oriel {

enum class LetterCase { Upper, Lower };

// Puts the edit's text in the letter case, the caret where it was; true when the text had to
// change (which reports the change once more).
bool KeepLetterCase(QLineEdit* edit, LetterCase letterCase);

} // namespace oriel
