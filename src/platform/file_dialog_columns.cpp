#include "platform/file_dialog_columns.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace oriel {

namespace {

// Fits the columns once the dialog is laid out for showing; it grows no wider than the screen.
class ColumnFit : public QObject {
public:
    explicit ColumnFit(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show)
            Fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void Fit() {
        auto* list = dialog_.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list)
            return;
        QHeaderView* header = list->header();
        for (int column = 0; column < header->count(); ++column)
            if (!header->isSectionHidden(column))
                header->resizeSection(
                    column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
        // The vertical scroll bar that a long listing brings takes its width from the list.
        int missing = header->length() - list->viewport()->width();
        if (!list->verticalScrollBar()->isVisible())
            missing += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        if (missing > 0)
            dialog_.resize(std::min(dialog_.width() + missing, ScreenWidth()), dialog_.height());
    }

    int ScreenWidth() const {
        const QScreen* screen = dialog_.screen();
        return screen ? screen->availableGeometry().width() : dialog_.width();
    }

    QFileDialog& dialog_;
};

} // namespace

void FitColumnsToHeadings(QFileDialog& dialog) {
    new ColumnFit(dialog);
}

} // namespace oriel
