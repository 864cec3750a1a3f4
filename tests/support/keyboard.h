// Keys as a user without a mouse gives them: the window made the active one, each key going to
// the control that has the focus at the time.
#pragma once

#include <Qt>

class QWidget;

namespace oriel::test {

// Shows the window when it is hidden and makes it the active window; false when it never
// becomes active.
bool Activate(QWidget& window);

// Presses and releases the key, times over, where the window's focus is then (on the window
// itself while no control has it).
void PressKey(QWidget& window, Qt::Key key, int times = 1);

} // namespace oriel::test
