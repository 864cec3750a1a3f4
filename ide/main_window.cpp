#include "ide/main_window.h"

#include "ide/editor_tabs.h"
#include "ide/gallery_dialog.h"
#include "platform/ui_driver.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace oriel::ide {

namespace {

QString Text(const ShortString& text) {
    return QString::fromLatin1(text.Data(), text.Length());
}

} // namespace

MainWindow::MainWindow(IdeHost& host) : host_(host) {
    setObjectName("IdeMainWindow");
    setWindowTitle("Oriel IDE");
    editor_ = new EditorTabs(host.CurrentWorkspace(), this);
    setCentralWidget(editor_);
    BuildFileMenu();
    helpMenu_ = menuBar()->addMenu("&Help");
    helpMenu_->setObjectName("HelpMenu");
    // The collection's first and last items are separator lines: they are shown, and drawn
    // so that they can be seen.
    helpMenu_->setSeparatorsCollapsible(false);
    helpMenu_->setStyleSheet(
        "QMenu::separator { height: 1px; background: palette(mid); margin: 4px 8px; }");
    connect(helpMenu_, &QMenu::aboutToShow, this, &MainWindow::RebuildHelpMenu);
    projectState_ = new QLabel(this);
    statusBar()->addWidget(projectState_);
    connect(&host.CurrentWorkspace(), &Workspace::ProjectChanged, this, &MainWindow::ShowProject);
    ShowProject();
    resize(900, 600);
}

void MainWindow::BuildFileMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("FileMenu");
    file->addAction("&New...", this, &MainWindow::NewFromGallery);
    file->addAction("&Open Project...", this, &MainWindow::OpenProject);
    file->addAction("Open &File...", this, &MainWindow::OpenFile);
    file->addSeparator();
    file->addAction("&Save", QKeySequence::Save, this, &MainWindow::SaveFile);
    file->addAction("Save &Project", this, [this] { host_.CurrentWorkspace().StoreProject(); });
    file->addSeparator();
    file->addAction("&Close File", this, &MainWindow::CloseFile);
    file->addAction("Close P&roject", this, [this] { host_.CurrentWorkspace().ShutProject(); });
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);
}

void MainWindow::RebuildHelpMenu() {
    helpMenu_->clear();
    for (const IdeHost::MenuEntry& entry : host_.HelpMenu()) {
        if (entry.caption == "-") {
            helpMenu_->addSeparator();
            continue;
        }
        QAction* action = helpMenu_->addAction(Text(entry.caption));
        action->setEnabled(entry.enabled);
        TIExpert* expert = entry.expert;
        // The expert runs once the menu has closed.
        connect(action, &QAction::triggered, this, [this, expert] {
            QTimer::singleShot(0, this, [this, expert] { host_.RunExpert(expert); });
        });
    }
}

void MainWindow::ShowNote(const QString& note) {
    statusBar()->showMessage(note);
}

void MainWindow::NewFromGallery() {
    GalleryDialog gallery(host_, this);
    if (gallery.exec() == QDialog::Accepted)
        if (TIExpert* expert = gallery.Chosen())
            host_.RunExpert(expert);
}

void MainWindow::OpenProject() {
    FileDialogRequest request;
    request.title = "Open Project";
    request.filter = "Delphi projects (*.dpr)|*.dpr;*.DPR|All files (*.*)|*";
    ShortString fileName;
    if (Driver().ChooseFile(request, fileName))
        host_.CurrentWorkspace().LoadProjectFrom(fileName.View());
}

void MainWindow::OpenFile() {
    FileDialogRequest request;
    request.title = "Open File";
    request.filter = "Pascal units (*.pas)|*.pas;*.PAS|All files (*.*)|*";
    ShortString fileName;
    if (Driver().ChooseFile(request, fileName))
        host_.CurrentWorkspace().LoadFileInEditor(fileName.View());
}

void MainWindow::SaveFile() {
    if (Document* document = editor_->Current())
        host_.CurrentWorkspace().SaveDocument(*document);
}

void MainWindow::CloseFile() {
    if (Document* document = editor_->Current())
        host_.CurrentWorkspace().ShutFile(document->path);
}

void MainWindow::ShowProject() {
    const Project* project = host_.CurrentWorkspace().CurrentProject();
    setWindowTitle(project ? "Oriel IDE - " + QString::fromLocal8Bit(project->Path().c_str())
                           : QStringLiteral("Oriel IDE"));
    auto count = [](int n, const char* what) {
        return QStringLiteral("%1 %2%3").arg(n).arg(what).arg(n == 1 ? "" : "s");
    };
    projectState_->setText(project ? QString::fromLocal8Bit(project->Path().c_str()) + ": " +
                                         count(project->UnitTotal(), "unit") + ", " +
                                         count(project->FormTotal(), "form")
                                   : QStringLiteral("No project"));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!host_.CurrentWorkspace().ShutProject()) {
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
}

} // namespace oriel::ide
