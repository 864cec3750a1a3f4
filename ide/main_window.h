// The IDE's main window: the File menu, the Help menu with the experts' items, and the
// editor pages of the open files.
#pragma once

#include "ide/ide_host.h"

#include <QMainWindow>

class QLabel;
class QMenu;

namespace oriel::ide {

class EditorTabs;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(IdeHost& host);

    QMenu* HelpMenu() const { return helpMenu_; }
    // Fills the Help menu with the menu experts' items as they read now.
    void RebuildHelpMenu();
    // A note in the status bar, until the next one.
    void ShowNote(const QString& note);

signals:
    // The user closed the window and the project with it.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildFileMenu();
    void NewFromGallery();
    void OpenProject();
    void OpenFile();
    void SaveFile();
    void CloseFile();
    void ShowProject();

    IdeHost& host_;
    EditorTabs* editor_;
    QMenu* helpMenu_;
    QLabel* projectState_;
};

} // namespace oriel::ide
