/*
 * Turns menu choices into calls on the workspace, the editor page in front and the experts, and
 * shows what the workspace reports back. Items that act on a page look it up when they are
 * triggered, and do nothing when there is none. The workspace's ProjectChanged drives the title,
 * the status line and the recent list, so the handlers that load or close a project update none of
 * these themselves. The Help menu is refilled from the host each time it opens, and closing the
 * window shuts the project first and then emits Closed.
 */
#include "ide/main_window.h"

#include "ide/editor_dialogs.h"
#include "ide/editor_search.h"
#include "ide/editor_tabs.h"
#include "ide/gallery_dialog.h"
#include "platform/dos_path.h"
#include "platform/exceptions.h"
#include "platform/ui_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace oriel::ide {

namespace {

// Expert text is read as Latin-1, one character to a byte, while paths elsewhere in the window go
// through fromLocal8Bit.
QString Text(const ShortString& text) {
    return QString::fromLatin1(text.Data(), text.Length());
}

} // namespace

MainWindow::MainWindow(IdeHost& host, std::string settingsDirectory)
    : host_(host), recent_(std::move(settingsDirectory)) {
    setObjectName("IdeMainWindow");
    setWindowTitle("Oriel IDE");
    editor_ = new EditorTabs(host.CurrentWorkspace(), this);
    setCentralWidget(editor_);
    BuildFileMenu();
    BuildEditMenu();
    helpMenu_ = menuBar()->addMenu("&Help");
    helpMenu_->setObjectName("HelpMenu");
    // The collection's first and last items are separator lines: they are shown, and drawn
    // so that they can be seen.
    helpMenu_->setSeparatorsCollapsible(false);
    helpMenu_->setStyleSheet(
        "QMenu::separator { height: 1px; background: palette(mid); margin: 4px 8px; }");
    // Captions and enabled states can change between openings, so the experts are asked again
    // before the menu appears.
    connect(helpMenu_, &QMenu::aboutToShow, this, &MainWindow::RebuildHelpMenu);
    projectState_ = new QLabel(this);
    statusBar()->addWidget(projectState_);
    // Slots run in the order they were connected: the title and status line change first, then the
    // recent list.
    connect(&host.CurrentWorkspace(), &Workspace::ProjectChanged, this, &MainWindow::ShowProject);
    connect(&host.CurrentWorkspace(), &Workspace::ProjectChanged, this,
            &MainWindow::RememberProject);
    ShowProject();
    resize(900, 600);
}

void MainWindow::BuildFileMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("FileMenu");
    file->addAction("&New...", this, &MainWindow::NewFromGallery);
    file->addAction("&Open Project...", this, &MainWindow::OpenProject);
    file->addAction("Open &File...", this, &MainWindow::OpenFile);
    recentMenu_ = file->addMenu("&Recent Projects");
    recentMenu_->setObjectName("RecentProjectsMenu");
    RebuildRecentProjectsMenu();
    file->addSeparator();
    file->addAction("&Save", QKeySequence::Save, this, &MainWindow::SaveFile);
    file->addAction("Save &As...", QKeySequence::SaveAs, this, &MainWindow::SaveFileAs);
    file->addAction("Save &Project", this, [this] { host_.CurrentWorkspace().StoreProject(); });
    file->addSeparator();
    file->addAction("&Close File", this, &MainWindow::CloseFile);
    file->addAction("Close Pro&ject", this, [this] { host_.CurrentWorkspace().ShutProject(); });
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);
}

void MainWindow::BuildEditMenu() {
    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("EditMenu");
    // Each item acts on the page in front.
    auto onEditor = [this](void (QPlainTextEdit::*step)()) {
        // step is captured by value, since onEditor's parameter is gone by the time the item is
        // triggered; the page is looked up then, and with none open nothing happens.
        return [this, step] {
            if (QPlainTextEdit* editor = editor_->CurrentEditor())
                (editor->*step)();
        };
    };
    edit->addAction("&Undo", QKeySequence::Undo, this, onEditor(&QPlainTextEdit::undo));
    edit->addAction("&Redo", QKeySequence::Redo, this, onEditor(&QPlainTextEdit::redo));
    edit->addSeparator();
    edit->addAction("Cu&t", QKeySequence::Cut, this, onEditor(&QPlainTextEdit::cut));
    edit->addAction("&Copy", QKeySequence::Copy, this, onEditor(&QPlainTextEdit::copy));
    edit->addAction("&Paste", QKeySequence::Paste, this, onEditor(&QPlainTextEdit::paste));
    edit->addSeparator();
    edit->addAction("&Find...", QKeySequence::Find, this, &MainWindow::Find);
    edit->addAction("Find &Next", QKeySequence(Qt::Key_F3), this, &MainWindow::FindNext);
    edit->addAction("&Go to Line...", QKeySequence(Qt::CTRL | Qt::Key_G), this,
                    &MainWindow::GoToLineNumber);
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
        // The pointer is copied because the entries live only as long as this loop; the expert
        // itself must still exist when its item is triggered.
        TIExpert* expert = entry.expert;
        // The expert runs once the menu has closed.
        connect(action, &QAction::triggered, this, [this, expert] {
            // With the window as context, the pending call is dropped if the window is destroyed
            // first.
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

void MainWindow::SaveFileAs() {
    Document* document = editor_->Current();
    if (!document)
        return;
    const std::filesystem::path current(document->path);
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.title = "Save As";
    request.filter = "Pascal units (*.pas)|*.pas;*.PAS|Delphi projects (*.dpr)|*.dpr;*.DPR|"
                     "All files (*.*)|*";
    // Filter indexes count from 1, so 2 is the project entry. For /src/DEMO.DPR the dialog starts
    // in /src with DEMO.DPR, index 2 and default extension DPR; for any other extension it is 1
    // and PAS.
    request.filterIndex = SameText(current.extension().string(), ".DPR") ? 2 : 1;
    request.defaultExt = request.filterIndex == 2 ? "DPR" : "PAS";
    request.initialDir = current.parent_path().string();
    request.fileName = current.filename().string();
    request.pathMustExist = true;
    ShortString fileName;
    if (Driver().ChooseFile(request, fileName))
        host_.CurrentWorkspace().SaveDocumentAs(*document, fileName.View());
}

void MainWindow::CloseFile() {
    if (Document* document = editor_->Current())
        host_.CurrentWorkspace().ShutFile(document->path);
}

void MainWindow::ShowProject() {
    const Project* project = host_.CurrentWorkspace().CurrentProject();
    setWindowTitle(project ? "Oriel IDE - " + QString::fromLocal8Bit(project->Path().c_str())
                           : QStringLiteral("Oriel IDE"));
    // Adds the plural s unless n is 1, so 3 units and 1 form read "3 units, 1 form", and none
    // reads "0 forms".
    auto count = [](int n, const char* what) {
        return QStringLiteral("%1 %2%3").arg(n).arg(what).arg(n == 1 ? "" : "s");
    };
    projectState_->setText(project ? QString::fromLocal8Bit(project->Path().c_str()) + ": " +
                                         count(project->UnitTotal(), "unit") + ", " +
                                         count(project->FormTotal(), "form")
                                   : QStringLiteral("No project"));
}

void MainWindow::RememberProject() {
    const Project* project = host_.CurrentWorkspace().CurrentProject();
    // A closed project leaves the list as it was, and one already in front needs neither adding
    // nor a new menu.
    if (!project || (!recent_.Paths().empty() && recent_.Paths().front() == project->Path()))
        return;
    // A list that cannot be saved costs only a note; the menu is still rebuilt from what recent_
    // holds.
    try {
        recent_.Add(project->Path());
    } catch (const EInOutError& e) {
        ShowNote(QStringLiteral("The recent projects cannot be kept: ") +
                 QString::fromLocal8Bit(e.what()));
    }
    RebuildRecentProjectsMenu();
}

void MainWindow::RebuildRecentProjectsMenu() {
    recentMenu_->clear();
    int number = 0;
    // number gives each item its digit key: the first reads "&1 /src/DEMO.DPR". The path is
    // captured by value, so the item does not depend on the list it came from.
    for (const std::string& path : recent_.Paths()) {
        const QString shown = QString::fromLocal8Bit(path.c_str());
        recentMenu_->addAction(QStringLiteral("&%1 %2").arg(++number).arg(shown), this,
                               [this, path] { host_.CurrentWorkspace().LoadProjectFrom(path); });
    }
    // An empty list leaves number at 0, and the menu is greyed out.
    recentMenu_->setEnabled(number > 0);
}

void MainWindow::Find() {
    if (!editor_->CurrentEditor())
        return;
    FindForm form(findText_, matchCase_, this);
    if (form.ShowModal() != mrOk)
        return;
    // The text and the case choice are kept in members for the next F3, which repeats the search
    // without the form.
    findText_ = form.FindText->text();
    matchCase_ = form.MatchCase->isChecked();
    FindNext();
}

void MainWindow::FindNext() {
    QPlainTextEdit* editor = editor_->CurrentEditor();
    if (!editor)
        return;
    // Nothing has been searched for yet: the form asks for the text and Find comes back here with
    // it.
    if (findText_.isEmpty())
        return Find();
    if (!FindWrapping(*editor, findText_, matchCase_))
        Driver().MessageDlg("Search string '" + findText_.toLatin1().toStdString() + "' not found",
                            TMsgDlgType::Information, TMsgDlgButtons::Ok, "Information");
}

void MainWindow::GoToLineNumber() {
    QPlainTextEdit* editor = editor_->CurrentEditor();
    if (!editor)
        return;
    const int lineCount = editor->blockCount();
    GoToLineForm form(lineCount, this);
    if (form.ShowModal() != mrOk)
        return;
    // Text such as "12a" or an empty field fails toInt, and a number that GoToLine refuses ends in
    // the same message.
    bool isNumber = false;
    const int number = form.LineNumber->text().trimmed().toInt(&isNumber);
    if (!isNumber || !GoToLine(*editor, number))
        ShowError("Line number must be between 1 and " + std::to_string(lineCount) + ".");
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A false from ShutProject keeps the window open; only a completed shut accepts the event and
    // emits Closed, which RunWindow connects to quit.
    if (!host_.CurrentWorkspace().ShutProject()) {
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
}

} // namespace oriel::ide
