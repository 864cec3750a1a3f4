// Plays the user on the controls of a window, through Qt's own control classes (the
// libraries' form classes are their own copies, so they are not cast to). Each operation
// returns an empty text when done, else the reason it cannot apply.
#pragma once

#include <string>

class QString;
class QTableView;
class QWidget;

namespace oriel::ide {

// The control of that objectName inside the window; null when there is none.
QWidget* FindControl(QWidget& window, const std::string& name);

// Types the text into an edit (single- or multi-line), an editable combo box or a spin box,
// replacing what it held; a drop-down list selects the item with that text.
std::string TypeText(QWidget& control, const std::string& text);
// Sets a check box or radio button on or off.
std::string Tick(QWidget& control, bool on);
// Selects the item with that text in a list, combo box, tree or file list, or the tab with
// that text of a tab set. In a list that lets several items be selected it toggles the item,
// as a click does.
std::string SelectItem(QWidget& control, const std::string& item);
// The rows at the top of a grid that stay in place as it scrolls: 1 when its column
// headings show, which are then its row 0, else 0.
int FixedRows(const QTableView& grid);
// Edits the cell of a grid (column and row counted from 0, fixed rows included).
std::string EditCell(QWidget& control, int column, int row, const std::string& text);
// Presses a button; any other control gets a click in its middle.
std::string Click(QWidget& control);
// Double-clicks the item with that text of a list, file list or tree, or with no item the
// middle of the control.
std::string DoubleClick(QWidget& control, const std::string* item);
// Types the text as key presses into the window, each where the focus is at the time, the
// control given first getting the focus. "{Esc}", "{Enter}", "{Tab}", "{Backspace}",
// "{Delete}", "{Up}", "{Down}", "{Left}", "{Right}", "{Home}", "{End}" and "{F1}" to "{F12}"
// name those keys (in any case); "{{}" and "{}}" type a brace.
std::string TypeKeys(QWidget& window, QWidget* control, const std::string& text);
// Why the text cannot be typed (an unknown {NAME}); empty when it can.
std::string CheckKeys(const std::string& text);

// The bytes of a script as Qt text: UTF-8 when they are, else Latin-1.
QString TextOf(const std::string& bytes);

} // namespace oriel::ide
