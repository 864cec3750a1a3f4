/*
 * Shows pages of a help file in a window of its own, with history buttons, a text search and a
 * status line for what went wrong. ShowTopic loads the file, picks the anchor for the context and
 * brings the window to the front. The window keeps its transient parent in step with the modal
 * dialog in front, so that help stays usable while a dialog is open. The event handlers repeat
 * that choice as dialogs come and go.
 */
#include "ide/help_viewer.h"

#include "ide/help_anchors.h"
#include "platform/dos_path.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace oriel::ide {

namespace {

QPushButton* AddButton(QHBoxLayout* row, QWidget* owner, const QString& name,
                       const QString& caption) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("HelpViewer");
    setProperty("oriel.ideWindow", true);
    setWindowTitle("Help");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    QPushButton* back = AddButton(row, this, "HelpBack", "&Back");
    QPushButton* forward = AddButton(row, this, "HelpForward", "&Forward");
    QPushButton* contents = AddButton(row, this, "HelpContents", "&Contents");
    row->addSpacing(12);
    row->addWidget(new QLabel("&Search:", this));
    search_ = new QLineEdit(this);
    search_->setObjectName("HelpSearch");
    search_->setClearButtonEnabled(true);
    // The label is the row's last item at this point, so this has to run before the search field
    // is added. As its buddy, the field gets the focus on the label's Alt+S.
    qobject_cast<QLabel*>(row->itemAt(row->count() - 1)->widget())->setBuddy(search_);
    row->addWidget(search_, 1);
    QPushButton* find = AddButton(row, this, "HelpFind", "Find &Next");
    layout->addLayout(row);
    status_ = new QLabel(this);
    status_->setObjectName("HelpStatus");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->hide();
    layout->addWidget(status_);
    text_ = new QTextBrowser(this);
    text_->setObjectName("HelpText");
    text_->setOpenExternalLinks(false);
    layout->addWidget(text_, 1);

    // The browser signals only later changes in its history, so the buttons start out disabled.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(text_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(text_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(back, &QPushButton::clicked, text_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, text_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] {
        // Nothing is loaded, as after a missing file, so there are no contents to go to.
        if (text_->document()->isEmpty())
            return;
        QUrl url = text_->source();
        url.setFragment("contents");
        text_->setSource(url);
    });
    connect(search_, &QLineEdit::returnPressed, this, &HelpViewer::FindNext);
    connect(find, &QPushButton::clicked, this, &HelpViewer::FindNext);
    // Following a link or going back clears an old message. It also means that ShowTopic must set
    // its message after it sets the source.
    connect(text_, &QTextBrowser::sourceChanged, this, [this] { SetStatus({}); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(640, 480);
}

void HelpViewer::ShowTopic(const QString& helpFile, int context) {
    file_ = helpFile;
    context_ = context;
    // The translated path serves for file access; the messages name the file as the caller gave
    // it.
    const QString path = QString::fromStdString(NativePath(helpFile.toStdString()));
    if (!QFileInfo(path).isFile()) {
        text_->clear();
        SetStatus(QStringLiteral("The help file %1 cannot be found, so there is no help for "
                                 "context %2. The installer puts ORIEL.HLP beside the library.")
                      .arg(helpFile)
                      .arg(context));
    } else {
        const QString anchor = HelpAnchor(context);
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        // The comparison ignores the fragment, so going from context 5 to context 6 of one file
        // does not load it again here. The type is stated because a suffix such as .HLP does not
        // say that the text is HTML.
        if (text_->document()->isEmpty() || text_->source().adjusted(QUrl::RemoveFragment) != url)
            text_->setSource(url, QTextDocument::HtmlResource);
        // The anchor can be looked for only in a loaded document, hence the load without a
        // fragment first.
        if (text_->document()->isEmpty()) {
            SetStatus(QStringLiteral("The help file %1 cannot be read.").arg(helpFile));
        } else if (!HasAnchor(*text_->document(), anchor)) {
            url.setFragment("contents");
            text_->setSource(url, QTextDocument::HtmlResource);
            SetStatus(QStringLiteral("The help file %1 has no page for context %2; its contents "
                                     "are shown instead.")
                          .arg(helpFile)
                          .arg(context));
        } else {
            url.setFragment(anchor);
            text_->setSource(url, QTextDocument::HtmlResource);
            SetStatus({});
        }
    }
    // Done before the window is shown, so that a modal dialog already open does not block it.
    StandByTheWindowInFront();
    show();
    raise();
    activateWindow();
}

QString HelpViewer::Topic() const {
    return file_ + " " + QString::number(context_);
}

QString HelpViewer::Status() const {
    return status_->text();
}

QString HelpViewer::ShownAnchor() const {
    return text_->source().fragment();
}

void HelpViewer::FindNext() {
    const QString wanted = search_->text();
    if (wanted.isEmpty())
        return;
    // Searches from the cursor on and selects the match, so the next call continues behind it.
    if (text_->find(wanted)) {
        SetStatus({});
        return;
    }
    // Nothing further down: search once more from the top, and remember the place so that a failed
    // search leaves the reader where they were.
    QTextCursor start = text_->textCursor();
    text_->moveCursor(QTextCursor::Start);
    if (text_->find(wanted)) {
        SetStatus({});
        return;
    }
    text_->setTextCursor(start);
    SetStatus(QStringLiteral("\"%1\" is not in the help.").arg(wanted));
}

bool HelpViewer::event(QEvent* event) {
    // Sent when a modal dialog opens while the viewer exists; the viewer then attaches itself to
    // that dialog.
    if (event->type() == QEvent::WindowBlocked)
        StandByTheWindowInFront();
    return QWidget::event(event);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    // The dialog is closing, so another parent is needed. The event itself is passed on, not
    // swallowed.
    if (watched == dialog_ && event->type() == QEvent::Hide)
        StandByTheWindowInFront();
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::showEvent(QShowEvent* event) {
    // Placed once only; later openings keep the position the user gave the window.
    if (!placed_) {
        CentreOnOwner();
        placed_ = true;
    }
    QWidget::showEvent(event);
}

// An empty text hides the label, which gives its space back to the page.
void HelpViewer::SetStatus(const QString& status) {
    status_->setText(status);
    status_->setVisible(!status.isEmpty());
}

// The first time it opens, the window stands in the middle of the IDE's window (of the
// screen without one).
void HelpViewer::CentreOnOwner() {
    QRect area;
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen* screen = this->screen())
        area = screen->availableGeometry();
    // With an area of 1000 by 800 at the origin and a window of 640 by 480, the centres are (499,
    // 399) and (319, 239), so the window moves to (180, 160).
    if (area.isValid())
        move(area.center() - rect().center());
}

// A modal dialog blocks every window but those it is the transient parent of, so the viewer
// takes the modal dialog in front (the IDE's window when there is none) for its transient
// parent, and looks again when that dialog goes.
void HelpViewer::StandByTheWindowInFront() {
    QWidget* modal = QApplication::activeModalWidget();
    // A dialog being hidden may still be reported as the active one, so an invisible dialog counts
    // as none.
    if (modal == this || (modal && !modal->isVisible()))
        modal = nullptr;
    // Only the dialog currently stood by is watched; the former one must no longer trigger a new
    // choice.
    if (dialog_ && dialog_ != modal)
        dialog_->removeEventFilter(this);
    dialog_ = modal;
    if (modal)
        modal->installEventFilter(this);
    QWidget* by = modal ? modal : parentWidget();
    // Makes the native window, because before the first show windowHandle() would be null.
    create();
    windowHandle()->setTransientParent(by ? by->window()->windowHandle() : nullptr);
}

} // namespace oriel::ide
