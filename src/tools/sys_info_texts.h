// The three page texts of the SysInfo window, composed from the locale settings. Lines
// are separated by a lone CR; each text is cut at 255 bytes where a character of the settings'
// codeset ends.
#pragma once

#include "platform/locale_settings.h"
#include "platform/short_string.h"

namespace oriel {

// The currency symbol, its placement and negative format, the separators and the decimals.
ShortString CurrencyPageText(const TFormatSettings& settings);
// The date separator and formats, the short month and day names.
ShortString DatePageText(const TFormatSettings& settings);
// The time separator, AM/PM strings and formats, followed by the date settings.
ShortString TimePageText(const TFormatSettings& settings);

} // namespace oriel
