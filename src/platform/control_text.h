// Texts between the controls and the system: bytes in the file system's encoding (UTF-8), as
// the names typed become file names and the contents of files.
#pragma once

#include "platform/short_string.h"

#include <QString>
#include <string>
#include <string_view>

namespace oriel {

// The control's text whole.
std::string ControlBytes(const QString& text);
// The control's text as a short string, cut to 255 bytes where a character ends.
ShortString ShortStringOf(const QString& text);
// True when the control's text fits a short string whole.
bool FitsShortString(const QString& text);
// Bytes shown in a control.
QString ControlText(std::string_view bytes);

} // namespace oriel
