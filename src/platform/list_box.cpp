/*
 * Joins mouse clicks and keyboard choices into one signal: keyPressEvent marks its span with
 * inKeyPress_, and selectionChanged notes changes made within it.
 */
#include "platform/list_box.h"

namespace oriel {

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::clicked, this, &TListBox::Click);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    inKeyPress_ = true;
    // One key press emits at most one Click, however often the selection changes.
    selectionChangedByKey_ = false;
    QListWidget::keyPressEvent(event);
    inKeyPress_ = false;
    if (selectionChangedByKey_)
        emit Click();
}

void TListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QListWidget::selectionChanged(selected, deselected);
    if (inKeyPress_)
        selectionChangedByKey_ = true;
}

} // namespace oriel
