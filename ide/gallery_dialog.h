// File > New: the gallery of the experts that make new projects and new forms, each with
// its name, description and picture.
#pragma once

#include "ide/ide_host.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QTabWidget;

namespace oriel::ide {

class GalleryDialog : public QDialog {
    Q_OBJECT
public:
    GalleryDialog(IdeHost& host, QWidget* owner);

    // The expert chosen when the dialog closed with OK; null otherwise.
    TIExpert* Chosen() const;

private:
    QListWidget* AddPage(IdeHost& host, TExpertKind kind, const QString& title);
    void ShowDescription();

    QTabWidget* pages_;
    QLabel* description_;
};

} // namespace oriel::ide
