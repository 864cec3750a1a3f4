/*
 * Moves the editor's cursor to a piece of text or to a line. Both functions change the cursor only
 * on success, or put it back.
 */
#include "ide/editor_search.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace oriel::ide {

bool FindWrapping(QPlainTextEdit& editor, const QString& text, bool matchCase) {
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    const QTextCursor start = editor.textCursor();
    // The search starts behind the current selection, so repeated calls step from match to match.
    if (editor.find(text, flags))
        return true;
    QTextCursor top = start;
    top.movePosition(QTextCursor::Start);
    editor.setTextCursor(top);
    if (editor.find(text, flags))
        return true;
    editor.setTextCursor(start);
    return false;
}

bool GoToLine(QPlainTextEdit& editor, int number) {
    const QTextBlock line = editor.document()->findBlockByNumber(number - 1);
    if (number < 1 || !line.isValid())
        return false;
    editor.setTextCursor(QTextCursor(line));
    editor.centerCursor();
    return true;
}

} // namespace oriel::ide
