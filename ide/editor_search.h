// Finding text and lines in an editor page.
#pragma once

#include <QString>

class QPlainTextEdit;

namespace oriel::ide {

// Selects the next place of the text after the cursor, starting over from the top after the
// last one; false (the cursor stays) when the text is nowhere.
bool FindWrapping(QPlainTextEdit& editor, const QString& text, bool matchCase);

// Puts the cursor at the start of line number (counted from 1); false (the cursor stays) when
// the page has no such line.
bool GoToLine(QPlainTextEdit& editor, int number);

} // namespace oriel::ide
