/*
 * Shows a document's bytes as editable text and turns the text back into bytes. Load fills the
 * editor and notes the line end, which StoredText puts back; until the first load StoredText
 * returns the document's own bytes.
 */
#include "ide/editor_page.h"

#include <QFontDatabase>
#include <QSignalBlocker>

namespace oriel::ide {

namespace {

// The file's bytes as the editor shows them: one character per byte, lines ended by LF.
QString DisplayText(const std::string& bytes) {
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

bool UsesCrLf(const std::string& bytes) {
    // The first line end decides for the whole file: "a\nb\r\n" gives false, while text without
    // any LF counts as CR LF.
    const std::size_t lf = bytes.find('\n');
    return lf == std::string::npos || (lf > 0 && bytes[lf - 1] == '\r');
}

} // namespace

EditorPage::EditorPage(Document& document, QWidget* parent)
    : QPlainTextEdit(parent), document_(document) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void EditorPage::Fill() {
    if (!filled_)
        Load();
}

void EditorPage::Follow() {
    // Loading again would reset the cursor and the undo history, so equal text is left alone.
    if (filled_ && StoredText() != document_.text)
        Load();
}

std::string EditorPage::StoredText() const {
    if (!filled_)
        return document_.text;
    QString lines = toPlainText();
    if (crlf_)
        lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return lines.toLatin1().toStdString();
}

void EditorPage::showEvent(QShowEvent* event) {
    Fill();
    QPlainTextEdit::showEvent(event);
}

void EditorPage::Load() {
    // Keeps textChanged from reporting the load as an edit by the user.
    const QSignalBlocker quiet(this);
    setPlainText(DisplayText(document_.text));
    crlf_ = UsesCrLf(document_.text);
    filled_ = true;
}

} // namespace oriel::ide
