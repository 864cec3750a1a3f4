// What the `show` command prints: the state of a window and its controls as the user sees
// them, one line each without the "show: " in front.
//
//   DLLSourceForm form "DLL Source Expert" at 250,171 size 300,258
//   DLLName edit "MyDLL" focused
//   ExitProcCheckBox check "procedure MyDLLExitProc;" checked
//   ShapeList list "Square"
//   ShapeList[1] "Square" selected
//
// NAME KIND "TEXT" (a quote in TEXT doubled), then the words disabled, hidden, checked and
// focused where they apply. Lists, combo boxes and tab sets add a line per item, grids a line
// per cell that is not empty (NAME[COL,ROW]), trees a line per item shown, indented by depth.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace oriel::ide {

// The window's line (its caption, at X,Y size W,H), then each of its controls, those the Tab
// key reaches in their tab order first, the others in the order they were made.
std::vector<std::string> WindowState(QWidget& window);
// The lines of one control.
std::vector<std::string> ControlState(QWidget& control);
// The line of the window's timer of that name; empty when it has none.
std::string TimerState(QWidget& window, const std::string& name);

} // namespace oriel::ide
