// Texts in a character set (a codeset, named as the C library names it: "UTF-8", "EUC-JP",
// "ISO-8859-1", ...): where their characters begin and end, and the same text in another codeset.
// A text without a codeset is UTF-8 when it is valid UTF-8 and one character a byte otherwise
// (shown as Latin-1); so is a text in a codeset the system does not know. A byte that starts no
// character of the codeset counts as a character of its own.
#pragma once

#include "platform/short_string.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oriel {

// The bytes of each character of the text, in order.
std::vector<std::string_view> Characters(std::string_view text, std::string_view codeset = {});

// The longest start of the text, at most limit bytes long, that ends where a character ends.
std::string_view CutOnCharacter(std::string_view text, std::size_t limit,
                                std::string_view codeset = {});

// The text as a short string: cut to 255 bytes where a character ends.
ShortString CutToShortString(std::string_view text, std::string_view codeset = {});

// The text in another codeset; nothing when it holds bytes that are no character of `from` or
// a character that `to` does not have.
std::optional<std::string> Recode(std::string_view text, std::string_view from,
                                  std::string_view to);

// The text as UTF-8, for showing it: a byte that is no character of the codeset shows as
// U+FFFD.
std::string ShownAsUtf8(std::string_view text, std::string_view codeset = {});

} // namespace oriel
