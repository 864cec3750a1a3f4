#include "ide/editor_tabs.h"

#include "ide/editor_page.h"
#include "platform/dos_path.h"

namespace oriel::ide {

namespace {

EditorPage* PageOf(QWidget* widget) {
    // The unchecked cast holds because Opened, which adds the tabs, puts in nothing but EditorPage
    // objects.
    return static_cast<EditorPage*>(widget);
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
        // The tab stays until the workspace announces the closing, which Closing then handles.
        if (index >= 0)
            workspace_.ShutFile(PageOf(widget(index))->PageDocument().path);
    });
}

Document* EditorTabs::Current() const {
    return count() > 0 ? &PageOf(currentWidget())->PageDocument() : nullptr;
}

QPlainTextEdit* EditorTabs::CurrentEditor() const {
    if (!Current())
        return nullptr;
    EditorPage* page = PageOf(currentWidget());
    page->Fill(); // the Edit menu works on the text, shown or not
    return page;
}

int EditorTabs::IndexOf(const Document* document) const {
    for (int i = 0; i < count(); ++i)
        if (&PageOf(widget(i))->PageDocument() == document)
            return i;
    return -1;
}

// The page is filled when it is first shown or asked for (see Shown).
void EditorTabs::Opened(Document* document) {
    auto* page = new EditorPage(*document, this);
    connect(page, &QPlainTextEdit::textChanged, this, [this, page] { Edited(page); });
    UpdateTitle(addTab(page, QString()));
    FocusCurrentPage();
}

void EditorTabs::Closing(Document* document) {
    if (const int index = IndexOf(document); index >= 0) {
        // Fetched first, because after removeTab the same index may mean the next page. removeTab
        // does not delete the page, hence the explicit delete.
        QWidget* page = widget(index);
        removeTab(index);
        delete page;
    }
}

void EditorTabs::Changed(Document* document) {
    if (const int index = IndexOf(document); index >= 0) {
        PageOf(widget(index))->Follow();
        UpdateTitle(index);
    }
}

void EditorTabs::Shown(Document* document) {
    if (const int index = IndexOf(document); index >= 0) {
        PageOf(widget(index))->Fill();
        setCurrentIndex(index);
        FocusCurrentPage();
    }
}

void EditorTabs::FocusCurrentPage() {
    if (QWidget* page = currentWidget())
        page->setFocus();
}

void EditorTabs::Edited(EditorPage* page) {
    // StoredText gives back the file's line ends, so the workspace receives bytes rather than the
    // editor's LF-only text.
    workspace_.SetText(page->PageDocument(), page->StoredText());
    UpdateTitle(IndexOf(&page->PageDocument()));
}

void EditorTabs::UpdateTitle(int index) {
    if (index < 0)
        return;
    const Document& document = PageOf(widget(index))->PageDocument();
    // A modified "MAIN.PAS" reads "MAIN.PAS *".
    setTabText(index, QString::fromLatin1(ExtractFileName(ShortString(document.path)).Str()) +
                          (document.modified ? QStringLiteral(" *") : QString()));
    setTabToolTip(index, QString::fromLocal8Bit(document.path.c_str()));
}

} // namespace oriel::ide
