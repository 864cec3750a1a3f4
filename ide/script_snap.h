// The picture that the `snap` command writes: the window as it is drawn, into a PNG file.
#pragma once

#include <string>

class QWidget;

namespace oriel::ide {

// Renders the window with its controls (offscreen too) and writes it to the file whole or not
// at all; the reason when it cannot, else empty.
std::string SnapWindow(QWidget& window, const std::string& path);

} // namespace oriel::ide
