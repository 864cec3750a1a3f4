#include "ide/editor_tabs.h"

#include "platform/dos_path.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace oriel::ide {

namespace {

constexpr const char* DocumentProperty = "oriel.document";

Document* DocumentOf(const QWidget* page) {
    return page ? static_cast<Document*>(page->property(DocumentProperty).value<void*>()) : nullptr;
}

// The file's bytes as the editor shows them: one character per byte, lines ended by LF.
QString DisplayText(const std::string& bytes) {
    QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The editor's text as the file's bytes, with the line end the file had.
std::string Stored(const QString& text, bool crlf) {
    QString lines = text;
    if (crlf)
        lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return lines.toLatin1().toStdString();
}

bool UsesCrLf(const std::string& bytes) {
    const std::size_t lf = bytes.find('\n');
    return lf == std::string::npos || (lf > 0 && bytes[lf - 1] == '\r');
}

} // namespace

EditorTabs::EditorTabs(Workspace& workspace, QWidget* parent)
    : QTabWidget(parent), workspace_(workspace) {
    setObjectName("Editor");
    setDocumentMode(true);
    setTabsClosable(true);
    connect(&workspace, &Workspace::DocumentOpened, this, &EditorTabs::Opened);
    connect(&workspace, &Workspace::DocumentClosing, this, &EditorTabs::Closing);
    connect(&workspace, &Workspace::DocumentChanged, this, &EditorTabs::Changed);
    connect(&workspace, &Workspace::DocumentShown, this, &EditorTabs::Shown);
    connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) {
        if (Document* document = DocumentOf(widget(index)))
            workspace_.ShutFile(document->path);
    });
}

Document* EditorTabs::Current() const {
    return DocumentOf(currentWidget());
}

QPlainTextEdit* EditorTabs::CurrentEditor() const {
    return Current() ? static_cast<QPlainTextEdit*>(currentWidget()) : nullptr;
}

int EditorTabs::IndexOf(const Document* document) const {
    for (int i = 0; i < count(); ++i)
        if (DocumentOf(widget(i)) == document)
            return i;
    return -1;
}

void EditorTabs::Load(QPlainTextEdit* editor, const Document& document) {
    const QSignalBlocker quiet(editor);
    editor->setPlainText(DisplayText(document.text));
    editor->setProperty("oriel.crlf", UsesCrLf(document.text));
}

void EditorTabs::Opened(Document* document) {
    auto* editor = new QPlainTextEdit(this);
    editor->setProperty(DocumentProperty, QVariant::fromValue(static_cast<void*>(document)));
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Load(editor, *document);
    connect(editor, &QPlainTextEdit::textChanged, this, [this, editor] { Edited(editor); });
    UpdateTitle(addTab(editor, QString()));
}

void EditorTabs::Closing(Document* document) {
    if (const int index = IndexOf(document); index >= 0) {
        QWidget* page = widget(index);
        removeTab(index);
        delete page;
    }
}

void EditorTabs::Changed(Document* document) {
    if (const int index = IndexOf(document); index >= 0) {
        auto* editor = static_cast<QPlainTextEdit*>(widget(index));
        if (Stored(editor->toPlainText(), editor->property("oriel.crlf").toBool()) !=
            document->text)
            Load(editor, *document);
        UpdateTitle(index);
    }
}

void EditorTabs::Shown(Document* document) {
    if (const int index = IndexOf(document); index >= 0)
        setCurrentIndex(index);
}

void EditorTabs::Edited(QPlainTextEdit* editor) {
    if (Document* document = DocumentOf(editor)) {
        workspace_.SetText(*document,
                           Stored(editor->toPlainText(), editor->property("oriel.crlf").toBool()));
        UpdateTitle(IndexOf(document));
    }
}

void EditorTabs::UpdateTitle(int index) {
    if (const Document* document = DocumentOf(widget(index))) {
        setTabText(index, QString::fromLatin1(ExtractFileName(ShortString(document->path)).Str()) +
                              (document->modified ? QStringLiteral(" *") : QString()));
        setTabToolTip(index, QString::fromLocal8Bit(document->path.c_str()));
    }
}

} // namespace oriel::ide
