/*
 * Operates the controls of a Qt window for a script, as a user would with mouse and keyboard. The
 * actions return an empty string on success and otherwise the reason, and they refuse a hidden or
 * disabled control before they change anything. Where possible they send real mouse and key events
 * or use calls that raise the same signals; where a click cannot land, they set the state
 * directly. Handlers run inside these calls and may close the window, so the code that sends
 * several events in a row watches its target through a QPointer.
 */
#include "ide/dialog_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>
#include <vector>

namespace oriel::ide {

namespace {

std::string NameOf(const QWidget& control) {
    return control.objectName().toStdString();
}

// Why the user could not reach the control; empty when it can be used.
std::string Unreachable(const QWidget& control) {
    // Both tests take in the parents: a control on a hidden page is not visible, and one in a
    // disabled group is not enabled.
    if (!control.isVisible())
        return NameOf(control) + " is not shown";
    if (!control.isEnabled())
        return NameOf(control) + " is disabled";
    return {};
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::KeyboardModifiers keys) {
    const QPointF local(point);
    const QPointF global(widget.mapToGlobal(point));
    // The held buttons describe the state after the event, so a release reports none, while a
    // press and a double click report the left one.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, global, Qt::LeftButton, held, keys);
    QApplication::sendEvent(&widget, &event);
}

// A press gives the focus to the first control from the widget up that takes it on a click,
// as the system does in the active window (the script's windows need not be active).
void GiveClickFocus(QWidget& widget) {
    // The walk ends at the window itself, so a click in a dialog does not give the focus to the
    // window that owns it.
    for (QWidget* at = &widget; at; at = at->isWindow() ? nullptr : at->parentWidget()) {
        QWidget* taker = at->focusProxy() ? at->focusProxy() : at;
        // The bit test also accepts StrongFocus and WheelFocus, which include ClickFocus.
        if (taker->isEnabled() && (taker->focusPolicy() & Qt::ClickFocus)) {
            taker->setFocus(Qt::MouseFocusReason);
            return;
        }
    }
}

// A left click at a point of the widget, as the mouse gives it.
void ClickAt(QWidget& widget, QPoint point, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    GiveClickFocus(widget);
    SendMouse(widget, QEvent::MouseButtonPress, point, keys);
    SendMouse(widget, QEvent::MouseButtonRelease, point, keys);
}

// A double click: press and release, then the second press that the system reports as a
// double click, and its release.
void DoubleClickAt(QWidget& widget, QPoint point) {
    // The first click's handler may delete the widget, for example by closing its dialog. The
    // reference would then dangle, so each later event is sent only while the pointer holds.
    const QPointer<QWidget> alive(&widget);
    ClickAt(widget, point);
    if (alive)
        SendMouse(widget, QEvent::MouseButtonDblClick, point, Qt::NoModifier);
    if (alive)
        SendMouse(widget, QEvent::MouseButtonRelease, point, Qt::NoModifier);
}

// The first index of the model, depth first, whose text is the item (exactly, else without
// regard to case).
QModelIndex FindItem(const QAbstractItemModel& model, const QString& item,
                     const QModelIndex& parent, Qt::CaseSensitivity sensitivity) {
    // Children are searched before the next row, so an item below the first row wins over one of
    // the same text in the second row. Only column 0 is compared.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.data(index, Qt::DisplayRole).toString().compare(item, sensitivity) == 0)
            return index;
        if (const QModelIndex child = FindItem(model, item, index, sensitivity); child.isValid())
            return child;
    }
    return {};
}

// The exact pass covers the whole model before case is ignored, so "open" far down wins over
// "Open" at the top.
QModelIndex FindItem(const QAbstractItemModel& model, const QString& item) {
    const QModelIndex exact = FindItem(model, item, {}, Qt::CaseSensitive);
    return exact.isValid() ? exact : FindItem(model, item, {}, Qt::CaseInsensitive);
}

// Replaces the line's text the way typing does: select all, then type over it.
void TypeInto(QLineEdit& edit, const QString& text) {
    // setText would bypass the validator and would not emit textEdited; insert replaces the
    // selection as an edit by the user does. For an empty text, del removes the selection.
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    if (text.isEmpty())
        edit.del();
    else
        edit.insert(text);
}

std::string SelectComboItem(QComboBox& combo, const std::string& item) {
    // MatchFixedString compares the whole text without regard to case, so "red" finds "Red".
    const int index = combo.findText(TextOf(item), Qt::MatchFixedString);
    if (index < 0)
        return NameOf(combo) + " has no item \"" + item + "\"";
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user. It is
    // emitted by hand, also when the item was current already, as when a user picks it again.
    combo.setCurrentIndex(index);
    emit combo.activated(index);
    emit combo.textActivated(combo.itemText(index));
    return {};
}

// A tab is known by its text, with or without its "&" (exactly, else without regard to case).
std::string SelectTab(QTabBar& tabs, const std::string& item) {
    const QString wanted = TextOf(item);
    // Two passes over the tabs: for "&Pages", both "&Pages" and "Pages" match in the first,
    // "pages" in the second.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int index = 0; index < tabs.count(); ++index) {
            const QString text = tabs.tabText(index);
            if (text.compare(wanted, sensitivity) != 0 &&
                QString(text).remove('&').compare(wanted, sensitivity) != 0)
                continue;
            // A disabled match ends the search; later tabs with the same text are not tried.
            if (!tabs.isTabEnabled(index))
                return "the tab \"" + item + "\" of " + NameOf(tabs) + " is disabled";
            // In a bar with too many tabs, some are scrolled out of sight and cannot be clicked.
            // The index is then set directly, as it is when the click did not switch the tab.
            if (const QRect area = tabs.tabRect(index); tabs.rect().contains(area.center()))
                ClickAt(tabs, area.center());
            if (tabs.currentIndex() != index)
                tabs.setCurrentIndex(index);
            return {};
        }
    return NameOf(tabs) + " has no tab \"" + item + "\"";
}

bool IsMultiSelect(const QAbstractItemView& view) {
    return view.selectionMode() == QAbstractItemView::MultiSelection ||
           view.selectionMode() == QAbstractItemView::ExtendedSelection;
}

// The item of a list, file list or tree with that text, its tree opened down to it and
// scrolled into view; the reason when there is none.
std::string ShownItem(QWidget& control, const std::string& item, QModelIndex& index) {
    // Success proves that the control is an item view with a model; SelectItem and DoubleClick
    // rely on this for their use of the view.
    auto* view = qobject_cast<QAbstractItemView*>(&control);
    if (!view || !view->model())
        return NameOf(control) + " is not a list";
    index = FindItem(*view->model(), TextOf(item));
    if (!index.isValid())
        return NameOf(control) + " has no item \"" + item + "\"";
    // Rows under a collapsed parent have no place on screen, so the parents are opened before
    // scrollTo and before a caller asks for the item's rectangle. The item itself is not expanded.
    if (auto* tree = qobject_cast<QTreeView*>(view))
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            tree->expand(parent);
    view->scrollTo(index);
    return {};
}

// The key code and the text it types, as QKeyEvent takes them: "a" is key Qt::Key_A with text "a".
struct KeyStroke {
    int key;
    QString text;
};

struct NamedKey {
    const char* name;
    int key;
    const char* text;
};

// Keys with an empty text insert nothing; controls react to their key code alone.
constexpr NamedKey NamedKeys[] = {
    {"Esc", Qt::Key_Escape, "\x1b"}, {"Enter", Qt::Key_Return, "\r"},
    {"Tab", Qt::Key_Tab, "\t"},      {"Backspace", Qt::Key_Backspace, "\b"},
    {"Delete", Qt::Key_Delete, ""},  {"Up", Qt::Key_Up, ""},
    {"Down", Qt::Key_Down, ""},      {"Left", Qt::Key_Left, ""},
    {"Right", Qt::Key_Right, ""},    {"Home", Qt::Key_Home, ""},
    {"End", Qt::Key_End, ""},
};

// The key that a {NAME} stands for; false for an unknown name.
bool NamedKeyOf(const QString& name, KeyStroke& stroke) {
    for (const NamedKey& named : NamedKeys)
        if (name.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            stroke = {named.key, QString::fromLatin1(named.text)};
            return true;
        }
    // What is not in the table may be F1 to F12. "F10" gives 10; "F" alone is too short, "F13" is
    // out of range, and "F05" is refused for its leading zero.
    bool number = false;
    const int function = name.size() > 1 && name.front().toUpper() == QLatin1Char('F')
                             ? name.mid(1).toInt(&number)
                             : 0;
    if (!number || function < 1 || function > 12 || name.mid(1).startsWith(QLatin1Char('0')))
        return false;
    // Qt numbers the function keys in sequence, so F10 is Key_F1 + 9.
    stroke = {Qt::Key_F1 + function - 1, QString()};
    return true;
}

// The key strokes of a `key` text: each character, and {NAME} for a named key; "{{}" and
// "{}}" type the braces themselves.
std::string KeyStrokesOf(const std::string& bytes, std::vector<KeyStroke>& strokes) {
    const QString text = TextOf(bytes);
    for (qsizetype at = 0; at < text.size();) {
        // This test has to come before the one for a named key, which would read "{{}" as a key
        // called "{" and reject it. The middle character is the brace to type.
        if (text.mid(at, 3) == QLatin1String("{{}") || text.mid(at, 3) == QLatin1String("{}}")) {
            strokes.push_back({text[at + 1].unicode(), text.mid(at + 1, 1)});
            at += 3;
            continue;
        }
        if (text[at] == QLatin1Char('{')) {
            // For "{Enter}" at 0 the closing brace is at 6, the name is the five characters from
            // 1, and reading goes on at 7.
            const qsizetype end = text.indexOf(QLatin1Char('}'), at);
            KeyStroke stroke;
            if (end < 0 || !NamedKeyOf(text.mid(at + 1, end - at - 1), stroke))
                return "unknown key " +
                       (end < 0 ? text.mid(at) : text.mid(at, end - at + 1)).toStdString() +
                       " (a brace is typed as {{} or {}})";
            strokes.push_back(stroke);
            at = end + 1;
            continue;
        }
        // A character outside the basic plane takes two UTF-16 units. They are sent as one stroke,
        // since half a pair is not a character.
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const char32_t character = text[at].unicode();
        // Qt names letter keys by their capitals, so "a" (0x61) becomes 0x41, which is Key_A. The
        // text keeps its case.
        const int key = character < 0x100 ? QChar::toUpper(character) : int(Qt::Key_unknown);
        strokes.push_back({key, text.mid(at, length)});
        at += length;
    }
    return {};
}

} // namespace

// Bytes that are not valid UTF-8 are read as Latin-1 as a whole. A single byte E9 begins a
// sequence that does not end; the stateless decoder counts that as an error, and the result is
// "é".
QString TextOf(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder runs when its result is converted to QString. With auto, hasError would be asked
    // before any decoding.
    const QString decoded =
        utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
                           : decoded;
}

// Searches the children at all depths and gives null when none has the name; the window itself is
// not among them.
QWidget* FindControl(QWidget& window, const std::string& name) {
    return window.findChild<QWidget*>(QString::fromStdString(name));
}

// The control's class decides how the text gets in. It replaces the old content in each case and
// is not added to it.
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
        // A combo box without an edit line can only take one of its items, so the text has to name
        // one.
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
        // toInt wants the whole text to be a number, so "12px" is refused. setValue then limits it
        // to the box's range: 150 in a box from 0 to 99 becomes 99, without an error.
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
    // A click now would switch a check box the wrong way, so a control already in the wanted state
    // is left alone and its handlers do not run.
    if (button->isChecked() == on)
        return {};
    if (on || qobject_cast<QCheckBox*>(button)) {
        button->click();
        return {};
    }
    // A radio button is switched off by the program, not by a click.
    const bool exclusive = button->autoExclusive();
    // An auto-exclusive button that is checked refuses to be unchecked, so the rule is lifted for
    // the change and then restored. setChecked emits toggled but not clicked.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
    return {};
}

std::string SelectItem(QWidget& control, const std::string& item) {
    if (std::string reason = Unreachable(control); !reason.empty())
        return reason;
    // Combo boxes and tabs are not item views, so they are handled before ShownItem, which would
    // report that they are not lists.
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        return SelectComboItem(*combo, item);
    if (auto* tabs = qobject_cast<QTabBar*>(&control))
        return SelectTab(*tabs, item);
    if (auto* pages = qobject_cast<QTabWidget*>(&control))
        return SelectTab(*pages->tabBar(), item);
    QModelIndex index;
    if (std::string reason = ShownItem(control, item, index); !reason.empty())
        return reason;
    auto& view = static_cast<QAbstractItemView&>(control);
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the view.
    const QRect area = view.visualRect(index);
    const bool reached = area.isValid() && view.viewport()->rect().intersects(area);
    if (IsMultiSelect(view)) {
        // A click toggles the item (with Ctrl where a plain click would select it alone).
        const bool wasSelected = view.selectionModel()->isSelected(index);
        if (reached)
            ClickAt(*view.viewport(), area.center(),
                    view.selectionMode() == QAbstractItemView::ExtendedSelection
                        ? Qt::ControlModifier
                        : Qt::NoModifier);
        // Comparing with the state before the click keeps the item from being toggled twice: this
        // runs only if the click missed or had no effect.
        if (view.selectionModel()->isSelected(index) == wasSelected)
            view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::Toggle);
        return {};
    }
    if (reached)
        ClickAt(*view.viewport(), area.center());
    if (view.currentIndex() != index)
        view.setCurrentIndex(index);
    return {};
}

// A shown header counts as row 0 of the grid, so row 1 is the model's row 0. isHidden asks for the
// header's own flag and does not depend on whether the window is shown.
int FixedRows(const QTableView& grid) {
    return grid.horizontalHeader()->isHidden() ? 0 : 1;
}

std::string EditCell(QWidget& control, int column, int row, const std::string& text) {
    if (std::string reason = Unreachable(control); !reason.empty())
        return reason;
    auto* view = qobject_cast<QTableView*>(&control);
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return NameOf(control) + " is not a grid";
    const int fixedRows = FixedRows(*view);
    // With a header and three model rows, rows 0 to 3 exist.
    if (column < 0 || row < 0 || column >= model->columnCount() ||
        row >= fixedRows + model->rowCount())
        return NameOf(control) + " has no cell " + std::to_string(column) + " " +
               std::to_string(row);
    const QModelIndex index = model->index(row - fixedRows, column);
    // For the header row the index above is invalid. The row test comes first, so its flags are
    // not asked for.
    if (row < fixedRows || !(model->flags(index) & Qt::ItemIsEditable) ||
        view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return "the cell " + std::to_string(column) + " " + std::to_string(row) + " of " +
               NameOf(control) + " cannot be edited";
    // A QTableWidget cell may have no item yet. It gets one first, so that handlers of the cell
    // change below find it; the table owns it.
    if (auto* table = qobject_cast<QTableWidget*>(view); table && !table->item(index.row(), column))
        table->setItem(index.row(), column, new QTableWidgetItem);
    view->setCurrentIndex(index);
    // Written straight to the model, with no editor opened.
    model->setData(index, TextOf(text), Qt::EditRole);
    return {};
}

std::string Click(QWidget& control) {
    if (std::string reason = Unreachable(control); !reason.empty())
        return reason;
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        // click() does not move the focus, so that is done first. It is used instead of a mouse
        // event because a wide check box may not react at its centre.
        GiveClickFocus(*button);
        button->click();
    } else
        ClickAt(control, control.rect().center());
    return {};
}

// Parses the text and throws the strokes away, so a text can be checked without a window. Empty
// means that it can be typed.
std::string CheckKeys(const std::string& text) {
    std::vector<KeyStroke> strokes;
    return KeyStrokesOf(text, strokes);
}

std::string TypeKeys(QWidget& window, QWidget* control, const std::string& text) {
    if (control) {
        if (std::string reason = Unreachable(*control); !reason.empty())
            return reason;
        control->setFocus(Qt::OtherFocusReason);
    }
    // The whole text is parsed before the first key is sent, so an unknown key name types nothing.
    std::vector<KeyStroke> strokes;
    if (std::string reason = KeyStrokesOf(text, strokes); !reason.empty())
        return reason;
    // Each key goes where the focus is then: a Tab moves it on, an Esc may close the window.
    const QPointer<QWidget> typedInto(&window);
    for (const KeyStroke& stroke : strokes) {
        // Once the window is closed or deleted, the remaining keys are dropped, and this still
        // counts as success.
        if (!typedInto || !typedInto->isVisible())
            break;
        // focusWidget also answers for a window that is not active. With no focus set, the window
        // itself gets the key.
        QWidget* focus = typedInto->focusWidget() ? typedInto->focusWidget() : typedInto.data();
        const QPointer<QWidget> target(focus);
        QKeyEvent press(QEvent::KeyPress, stroke.key, Qt::NoModifier, stroke.text);
        QApplication::sendEvent(target, &press);
        // The press may have deleted its target. There is then nothing to release, and the next
        // key looks for the focus anew.
        if (!target)
            continue;
        QKeyEvent release(QEvent::KeyRelease, stroke.key, Qt::NoModifier, stroke.text);
        QApplication::sendEvent(target, &release);
    }
    return {};
}

std::string DoubleClick(QWidget& control, const std::string* item) {
    if (std::string reason = Unreachable(control); !reason.empty())
        return reason;
    auto* view = qobject_cast<QAbstractItemView*>(&control);
    if (!item) {
        // Item views handle the mouse on their viewport, so a double click without an item goes to
        // its centre.
        QWidget& surface = view ? *view->viewport() : control;
        DoubleClickAt(surface, surface.rect().center());
        return {};
    }
    QModelIndex index;
    if (std::string reason = ShownItem(control, *item, index); !reason.empty())
        return reason;
    const QRect area = view->visualRect(index);
    if (area.isValid() && view->viewport()->rect().intersects(area)) {
        DoubleClickAt(*view->viewport(), area.center());
        return {};
    }
    // An item that cannot be hit gets the double click's signal by hand, after it is made current
    // as a click would do.
    view->setCurrentIndex(index);
    emit view->doubleClicked(index);
    return {};
}

} // namespace oriel::ide
