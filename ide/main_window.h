// The IDE's main window: the File and Edit menus, the Help menu with the experts' items, and
// the editor pages of the open files.
#pragma once

#include "ide/ide_host.h"
#include "ide/recent_projects.h"

#include <QMainWindow>

class QLabel;
class QMenu;

namespace oriel::ide {

class EditorTabs;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The Recent Projects list is kept in the settings directory; with none it is kept only
    // while the window lives.
    explicit MainWindow(IdeHost& host, std::string settingsDirectory = {});

    QMenu* HelpMenu() const { return helpMenu_; }
    QMenu* RecentProjectsMenu() const { return recentMenu_; }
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
    void BuildEditMenu();
    void NewFromGallery();
    void OpenProject();
    void OpenFile();
    void SaveFile();
    void SaveFileAs();
    void CloseFile();
    void ShowProject();
    void RememberProject();
    void RebuildRecentProjectsMenu();
    void Find();
    void FindNext();
    void GoToLineNumber();

    IdeHost& host_;
    RecentProjects recent_;
    EditorTabs* editor_;
    QMenu* recentMenu_ = nullptr;
    QMenu* helpMenu_;
    QLabel* projectState_;
    QString findText_;
    bool matchCase_ = false;
};

} // namespace oriel::ide
