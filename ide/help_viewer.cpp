/*
 * Keeps one window with two labels, the help file and the context number, and fills them anew for
 * each request. The labels are also where the topic is stored: Topic reads their text back.
 */
#include "ide/help_viewer.h"

#include <QFormLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace oriel::ide {

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("HelpViewer");
    setProperty("oriel.ideWindow", true);
    setWindowTitle("Help");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    file_ = new QLabel(this);
    file_->setObjectName("HelpFile");
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    context_ = new QLabel(this);
    context_->setObjectName("HelpContext");
    form->addRow("Help file:", file_);
    form->addRow("Context:", context_);
    layout->addLayout(form);
    auto* note = new QLabel("The help pages themselves are not part of this IDE yet.", this);
    note->setWordWrap(true);
    layout->addWidget(note);
    resize(420, 120);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

void HelpViewer::CentreOnOwner() {
    // An owner centred at (500, 400) and a viewer of 420 by 120, whose own centre is (209, 59),
    // give the position (291, 341).
    if (const QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
}

void HelpViewer::ShowTopic(const QString& helpFile, int context) {
    file_->setText(helpFile);
    context_->setText(QString::number(context));
    // A window that is already open stays where the user has put it.
    if (!isVisible())
        CentreOnOwner();
    show();
    raise();
    activateWindow();
}

QString HelpViewer::Topic() const {
    return file_->text() + " " + context_->text();
}

} // namespace oriel::ide
