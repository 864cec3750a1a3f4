/*
 * Reads live Qt widgets and turns their state into lines of text, changing nothing in them. For a
 * window the caption line comes first, then the lines of the controls that ControlsInOrder
 * collects, then the lines of its named timers. A control's own line joins the kind and text from
 * LookOf with the words from StateWords, and AddItems adds its items below. Both LookOf and
 * AddItems choose by qobject_cast, so the order of their tests matters wherever one Qt class
 * derives from another. No state is kept between calls.
 */
#include "ide/script_show.h"

#include "ide/dialog_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace oriel::ide {

namespace {

// The text say "hi" becomes "say ""hi""". Going byte by byte is right for UTF-8, because the byte
// of a quote never occurs inside a longer character. Line breaks are passed through as they are.
std::string Quoted(const QString& text) {
    std::string quoted = "\"";
    for (const char c : text.toStdString()) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string NameOf(const QObject& object) {
    return object.objectName().toStdString();
}

// A control made of Qt's own parts (a tab set's scroll buttons, a list's scroll bars); a
// scroll box holds controls of the form.
bool IsCompound(const QWidget& widget) {
    // QScrollArea derives from QAbstractScrollArea, so it has to be excluded by name; otherwise
    // the controls inside a scroll box would be dropped from the listing. Group boxes and tab
    // widgets are not counted here either, since the widgets on them are listed in their own
    // right.
    return qobject_cast<const QTabBar*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           (qobject_cast<const QAbstractScrollArea*>(&widget) &&
            !qobject_cast<const QScrollArea*>(&widget));
}

// A control of the window is a named widget of its own, not a part of another control (Qt's
// parts are named "qt_...", not at all, or live inside a compound control; popups are
// windows of their own).
bool IsControlOf(const QWidget& window, const QWidget& widget) {
    const QString name = widget.objectName();
    // A popup or a child dialog is its own window(), so comparing with the window drops it and
    // everything on it.
    if (&widget == &window || widget.window() != &window || name.isEmpty() ||
        name.startsWith(QLatin1String("qt_")))
        return false;
    // The whole chain of parents is searched, not just the nearest one: an editor open in a grid
    // cell sits on the grid's viewport, and only the grid above that is compound.
    for (const QWidget* parent = widget.parentWidget(); parent && parent != &window;
         parent = parent->parentWidget())
        if (IsCompound(*parent))
            return false;
    return true;
}

// Works in two passes over the same filter: the focus chain gives the tab order, then the child
// list supplies what the first pass left out. Disabled and hidden controls are included, and
// StateWords marks them.
std::vector<QWidget*> ControlsInOrder(QWidget& window) {
    std::vector<QWidget*> controls;
    const auto listed = [&controls](QWidget* widget) {
        return std::find(controls.begin(), controls.end(), widget) != controls.end();
    };
    // The focus chain is a ring through all widgets of the window, so coming back to the window
    // ends the loop. The chain also holds widgets that Tab skips, such as labels; testing the
    // TabFocus bit leaves those to the second pass.
    for (QWidget* widget = window.nextInFocusChain(); widget && widget != &window;
         widget = widget->nextInFocusChain())
        if (IsControlOf(window, *widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            !listed(widget))
            controls.push_back(widget);
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (IsControlOf(window, *widget) && !listed(widget))
            controls.push_back(widget);
    return controls;
}

std::string SizeWords(QSize size) {
    return std::to_string(size.width()) + "," + std::to_string(size.height());
}

// Gives the current item, which is not the same as a selected one: in a list with multiple
// selection the control's line can name one item while others carry the word "selected". Empty
// when there is no current item.
QString ItemText(const QAbstractItemView& view) {
    const QModelIndex current = view.currentIndex();
    return current.isValid() ? current.data(Qt::DisplayRole).toString() : QString();
}

// The kind word and the text of a control, and what follows the text (an image's size).
struct Look {
    // Points to a string literal, so nothing has to own or free it.
    const char* kind;
    QString text;
    // Starts with its own space when not empty, because ControlState appends it directly to the
    // quoted text.
    std::string after;
};

// The first match wins, so derived classes are tested before their bases. Check boxes and radio
// buttons are also QAbstractButtons, and grids and trees are also QAbstractItemViews; with the
// general test first, a check box would print as "button" and a tree as "list". A new kind belongs
// above any base class it has in this chain.
Look LookOf(const QWidget& control) {
    if (qobject_cast<const QCheckBox*>(&control))
        return {"check", static_cast<const QAbstractButton&>(control).text(), {}};
    if (qobject_cast<const QRadioButton*>(&control))
        return {"radio", static_cast<const QAbstractButton&>(control).text(), {}};
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return {"button", button->text(), {}};
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // A label with a picture counts as an image and prints an empty text; a picture 32 wide
        // and 16 high gives: image "" size 32,16.
        const QPixmap picture = label->pixmap();
        if (!picture.isNull())
            return {"image", {}, " size " + SizeWords(picture.size())};
        return {"label", label->text(), {}};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return {"edit", edit->text(), {}};
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&control))
        return {"memo", memo->toPlainText(), {}};
    if (const auto* memo = qobject_cast<const QTextEdit*>(&control))
        return {"memo", memo->toPlainText(), {}};
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&control))
        return {"spin", spin->text(), {}};
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return {"combo", combo->currentText(), {}};
    if (const auto* tabs = qobject_cast<const QTabBar*>(&control))
        return {"tabs", tabs->tabText(tabs->currentIndex()), {}};
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&control))
        return {"tabs", tabs->tabText(tabs->currentIndex()), {}};
    if (qobject_cast<const QTableView*>(&control))
        return {"grid", {}, {}};
    if (const auto* tree = qobject_cast<const QTreeView*>(&control))
        return {"tree", ItemText(*tree), {}};
    if (const auto* list = qobject_cast<const QAbstractItemView*>(&control))
        return {"list", ItemText(*list), {}};
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return {"group", group->title(), {}};
    // Pages of a stack have no caption of their own, so the text is the object name of the page in
    // front, or empty when there is no page.
    if (const auto* pages = qobject_cast<const QStackedWidget*>(&control))
        return {"notebook", pages->currentWidget() ? pages->currentWidget()->objectName() : "", {}};
    if (const auto* gauge = qobject_cast<const QProgressBar*>(&control))
        return {"gauge", QString::number(gauge->value()), {}};
    if (const auto* bar = qobject_cast<const QScrollBar*>(&control))
        return {"scrollbar", QString::number(bar->value()), {}};
    // Reached only when no test above matched, so a group box used directly as a page still prints
    // as "group". The pages of a QTabWidget count too, as Qt keeps them in an inner
    // QStackedWidget. A null parent simply fails the cast.
    if (qobject_cast<const QStackedWidget*>(control.parentWidget()))
        return {"page", {}, {}};
    return {"panel", {}, {}};
}

// Each word brings its own leading space, so the result can be appended as it stands. Qt reports a
// control as disabled or not visible when a parent is, so controls on a back page of a notebook
// read "hidden" without having been hidden themselves.
std::string StateWords(const QWidget& control) {
    std::string words;
    if (!control.isEnabled())
        words += " disabled";
    if (!control.isVisible())
        words += " hidden";
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control);
        button && button->isCheckable() && button->isChecked())
        words += " checked";
    // Asks the window which child holds its focus rather than calling hasFocus(), which is true
    // only in the active window; the word therefore also appears for a window in the background.
    if (control.window()->focusWidget() == &control)
        words += " focused";
    return words;
}

// Depth adds two spaces per level after the bracket: item 3 at depth 2 has five spaces between
// "[3]" and the opening quote, four for the depth and the usual one.
void AddItem(std::vector<std::string>& lines, const std::string& name, int index,
             const QString& text, bool selected, int depth = 0) {
    lines.push_back(name + "[" + std::to_string(index) + "]" + std::string(2 * depth, ' ') + " " +
                    Quoted(text) + (selected ? " selected" : ""));
}

// The items of a tree that are shown: those at the top and those under an expanded item.
void AddTreeItems(std::vector<std::string>& lines, const QTreeView& tree, const QModelIndex& parent,
                  int depth, int& counter) {
    const QAbstractItemModel& model = *tree.model();
    // The counter is shared by all levels, so items are numbered from top to bottom as shown. With
    // A expanded over B and C, and D after it, they get 0, 1, 2 and 3; with A collapsed, D gets 1.
    // An item's number thus depends on what is expanded above it.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        AddItem(lines, NameOf(tree), counter++, index.data(Qt::DisplayRole).toString(),
                tree.selectionModel()->isSelected(index), depth);
        if (tree.isExpanded(index))
            AddTreeItems(lines, tree, index, depth + 1, counter);
    }
}

// Adds nothing for a control without items, so ControlState can call it for any kind.
void AddItems(std::vector<std::string>& lines, const QWidget& control) {
    const std::string name = NameOf(control);
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        for (int i = 0; i < combo->count(); ++i)
            AddItem(lines, name, i, combo->itemText(i), i == combo->currentIndex());
        return;
    }
    // Both kinds of tab control end in the same loop. The lines carry the name of the control
    // passed in, not that of the tab bar inside a QTabWidget.
    const QTabBar* tabs = qobject_cast<const QTabBar*>(&control);
    if (const auto* pages = qobject_cast<const QTabWidget*>(&control))
        tabs = pages->tabBar();
    if (tabs) {
        for (int i = 0; i < tabs->count(); ++i)
            AddItem(lines, name, i, tabs->tabText(i), i == tabs->currentIndex());
        return;
    }
    const auto* view = qobject_cast<const QAbstractItemView*>(&control);
    // A view may have no model yet; the code below, AddTreeItems included, dereferences it without
    // asking again.
    if (!view || !view->model())
        return;
    const QAbstractItemModel& model = *view->model();
    if (const auto* grid = qobject_cast<const QTableView*>(view)) {
        // The column headings are the grid's fixed row 0 when they show.
        const int fixedRows = FixedRows(*grid);
        // The column comes first in the brackets although the loops run row by row. With one fixed
        // row, model row 0 in column 2 is printed as [2,1], and the heading above it as [2,0].
        const auto cell = [&](int column, int row, const QVariant& value) {
            if (const QString text = value.toString(); !text.isEmpty())
                lines.push_back(name + "[" + std::to_string(column) + "," + std::to_string(row) +
                                "] " + Quoted(text));
        };
        for (int row = 0; row < fixedRows; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                cell(column, row, model.headerData(column, Qt::Horizontal, Qt::DisplayRole));
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                cell(column, fixedRows + row, model.index(row, column).data(Qt::DisplayRole));
        return;
    }
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        int counter = 0;
        AddTreeItems(lines, *tree, {}, 0, counter);
        return;
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        AddItem(lines, name, row, index.data(Qt::DisplayRole).toString(),
                view->selectionModel() && view->selectionModel()->isSelected(index));
    }
}

// The empty quotes keep the NAME KIND "TEXT" form of the other lines. The interval is in
// milliseconds, and a timer that is not running reads "disabled".
std::string TimerLine(const QTimer& timer) {
    return NameOf(timer) + " timer \"\" interval " + std::to_string(timer.interval()) +
           (timer.isActive() ? "" : " disabled");
}

} // namespace

// The control's own line is always the first, so the result is never empty. The parts follow in a
// fixed order, as in: Logo image "" size 32,16 hidden.
std::vector<std::string> ControlState(QWidget& control) {
    const Look look = LookOf(control);
    std::vector<std::string> lines{NameOf(control) + " " + look.kind + " " + Quoted(look.text) +
                                   look.after + StateWords(control)};
    AddItems(lines, control);
    return lines;
}

// The search covers timers owned by the window's children as well. A timer's line is never empty,
// so an empty result can only mean that none was found.
std::string TimerState(QWidget& window, const std::string& name) {
    const QTimer* timer = window.findChild<QTimer*>(QString::fromStdString(name));
    return timer ? TimerLine(*timer) : std::string();
}

std::vector<std::string> WindowState(QWidget& window) {
    const QString name = window.objectName();
    // A window without an object name is given its class name instead. The position is that of the
    // outer frame, while the size leaves the frame out, as Qt's x(), y() and size() define them.
    std::vector<std::string> lines{
        (name.isEmpty() ? std::string(window.metaObject()->className()) : name.toStdString()) +
        " form " + Quoted(window.windowTitle()) + " at " + std::to_string(window.x()) + "," +
        std::to_string(window.y()) + " size " + SizeWords(window.size()) +
        (window.isEnabled() ? "" : " disabled")};
    for (QWidget* control : ControlsInOrder(window))
        for (std::string& line : ControlState(*control))
            lines.push_back(std::move(line));
    // Timers are not widgets, so ControlsInOrder cannot find them. The name test is the one
    // IsControlOf uses, and it keeps out unnamed timers and those Qt made for itself.
    for (const QTimer* timer : window.findChildren<QTimer*>())
        if (!timer->objectName().isEmpty() && !timer->objectName().startsWith(QLatin1String("qt_")))
            lines.push_back(TimerLine(*timer));
    return lines;
}

} // namespace oriel::ide
