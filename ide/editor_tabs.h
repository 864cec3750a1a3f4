// The editor: one page of plain text per open file, kept in step with the workspace.
#pragma once

#include "ide/workspace.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace oriel::ide {

class EditorPage;

class EditorTabs : public QTabWidget {
    Q_OBJECT
public:
    EditorTabs(Workspace& workspace, QWidget* parent);

    // The document of the page in front; null when no file is open.
    Document* Current() const;
    // The editor of the page in front; null when no file is open.
    QPlainTextEdit* CurrentEditor() const;

private:
    void Opened(Document* document);
    void Closing(Document* document);
    void Changed(Document* document);
    void Shown(Document* document);
    void Edited(EditorPage* page);
    void UpdateTitle(int index);
    int IndexOf(const Document* document) const;
    // Typing goes into the page in front, from the start on.
    void FocusCurrentPage();

    Workspace& workspace_;
};

} // namespace oriel::ide
