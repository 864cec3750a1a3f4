#include "ide/dialog_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>

namespace oriel::ide {

namespace {

std::string NameOf(const QWidget& control) {
    return control.objectName().toStdString();
}

// Why the user could not reach the control; empty when it can be used.
std::string Unreachable(const QWidget& control) {
    if (!control.isVisible())
        return NameOf(control) + " is not shown";
    if (!control.isEnabled())
        return NameOf(control) + " is disabled";
    return {};
}

// A left click at a point of the widget, as the mouse gives it.
void ClickAt(QWidget& widget, QPoint point) {
    const QPointF local(point);
    const QPointF global(widget.mapToGlobal(point));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// The first index of the model, depth first, whose text is the item (exactly, else without
// regard to case).
QModelIndex FindItem(const QAbstractItemModel& model, const QString& item,
                     const QModelIndex& parent, Qt::CaseSensitivity sensitivity) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.data(index, Qt::DisplayRole).toString().compare(item, sensitivity) == 0)
            return index;
        if (const QModelIndex child = FindItem(model, item, index, sensitivity); child.isValid())
            return child;
    }
    return {};
}

QModelIndex FindItem(const QAbstractItemModel& model, const QString& item) {
    const QModelIndex exact = FindItem(model, item, {}, Qt::CaseSensitive);
    return exact.isValid() ? exact : FindItem(model, item, {}, Qt::CaseInsensitive);
}

// Replaces the line's text the way typing does: select all, then type over it.
void TypeInto(QLineEdit& edit, const QString& text) {
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    if (text.isEmpty())
        edit.del();
    else
        edit.insert(text);
}

std::string SelectComboItem(QComboBox& combo, const std::string& item) {
    const int index = combo.findText(TextOf(item), Qt::MatchFixedString);
    if (index < 0)
        return NameOf(combo) + " has no item \"" + item + "\"";
    combo.setCurrentIndex(index);
    emit combo.activated(index);
    emit combo.textActivated(combo.itemText(index));
    return {};
}

// A tab is known by its text, with or without its "&" (exactly, else without regard to case).
std::string SelectTab(QTabBar& tabs, const std::string& item) {
    const QString wanted = TextOf(item);
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int index = 0; index < tabs.count(); ++index) {
            const QString text = tabs.tabText(index);
            if (text.compare(wanted, sensitivity) != 0 &&
                QString(text).remove('&').compare(wanted, sensitivity) != 0)
                continue;
            if (!tabs.isTabEnabled(index))
                return "the tab \"" + item + "\" of " + NameOf(tabs) + " is disabled";
            if (const QRect area = tabs.tabRect(index); tabs.rect().contains(area.center()))
                ClickAt(tabs, area.center());
            if (tabs.currentIndex() != index)
                tabs.setCurrentIndex(index);
            return {};
        }
    return NameOf(tabs) + " has no tab \"" + item + "\"";
}

} // namespace

QString TextOf(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded =
        utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
                           : decoded;
}

QWidget* FindControl(QWidget& window, const std::string& name) {
    return window.findChild<QWidget*>(QString::fromStdString(name));
}

std::string TypeText(QWidget& control, const std::string& text) {
    if (std::string reason = Unreachable(control); !reason.empty())
        return reason;
    const QString value = TextOf(text);
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        if (edit->isReadOnly())
            return NameOf(control) + " is read-only";
        TypeInto(*edit, value);
        return {};
    }
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        if (!combo->isEditable())
            return SelectComboItem(*combo, text);
        TypeInto(*combo->lineEdit(), value);
        return {};
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&control)) {
        if (memo->isReadOnly())
            return NameOf(control) + " is read-only";
        memo->setPlainText(value);
        return {};
    }
    if (auto* memo = qobject_cast<QTextEdit*>(&control)) {
        if (memo->isReadOnly())
            return NameOf(control) + " is read-only";
        memo->setPlainText(value);
        return {};
    }
    if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
        bool number = false;
        const int wanted = value.toInt(&number);
        if (!number)
            return "\"" + text + "\" is not a number for " + NameOf(control);
        spin->setValue(wanted);
        return {};
    }
    return NameOf(control) + " is not an edit or combo box";
}

std::string Tick(QWidget& control, bool on) {
    if (std::string reason = Unreachable(control); !reason.empty())
        return reason;
    auto* button = qobject_cast<QAbstractButton*>(&control);
    if (!button || !button->isCheckable())
        return NameOf(control) + " is not a check box or radio button";
    if (button->isChecked() == on)
        return {};
    if (on || qobject_cast<QCheckBox*>(button)) {
        button->click();
        return {};
    }
    // A radio button is switched off by the program, not by a click.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
    return {};
}

std::string SelectItem(QWidget& control, const std::string& item) {
    if (std::string reason = Unreachable(control); !reason.empty())
        return reason;
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        return SelectComboItem(*combo, item);
    if (auto* tabs = qobject_cast<QTabBar*>(&control))
        return SelectTab(*tabs, item);
    if (auto* pages = qobject_cast<QTabWidget*>(&control))
        return SelectTab(*pages->tabBar(), item);
    auto* view = qobject_cast<QAbstractItemView*>(&control);
    if (!view || !view->model())
        return NameOf(control) + " is not a list";
    const QModelIndex index = FindItem(*view->model(), TextOf(item));
    if (!index.isValid())
        return NameOf(control) + " has no item \"" + item + "\"";
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        if (auto* tree = qobject_cast<QTreeView*>(view))
            tree->expand(parent);
    view->scrollTo(index);
    const QRect area = view->visualRect(index);
    if (area.isValid() && view->viewport()->rect().intersects(area))
        ClickAt(*view->viewport(), area.center());
    if (view->currentIndex() != index)
        view->setCurrentIndex(index);
    return {};
}

std::string EditCell(QWidget& control, int column, int row, const std::string& text) {
    if (std::string reason = Unreachable(control); !reason.empty())
        return reason;
    auto* view = qobject_cast<QAbstractItemView*>(&control);
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model || !qobject_cast<QTableView*>(view))
        return NameOf(control) + " is not a grid";
    if (column < 0 || row < 0 || column >= model->columnCount() || row >= model->rowCount())
        return NameOf(control) + " has no cell " + std::to_string(column) + " " +
               std::to_string(row);
    const QModelIndex index = model->index(row, column);
    if (!(model->flags(index) & Qt::ItemIsEditable) ||
        view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return "the cell " + std::to_string(column) + " " + std::to_string(row) + " of " +
               NameOf(control) + " cannot be edited";
    if (auto* table = qobject_cast<QTableWidget*>(view); table && !table->item(row, column))
        table->setItem(row, column, new QTableWidgetItem);
    view->setCurrentIndex(index);
    model->setData(index, TextOf(text), Qt::EditRole);
    return {};
}

std::string Click(QWidget& control) {
    if (std::string reason = Unreachable(control); !reason.empty())
        return reason;
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->click();
    else
        ClickAt(control, control.rect().center());
    return {};
}

} // namespace oriel::ide
