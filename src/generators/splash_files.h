// How the splash form expert writes every file: whole or not at all.
#pragma once

#include <string_view>

namespace oriel {

// Replaces the file with the content through a temporary file renamed over it, keeping the
// permissions of the file it replaces. Raises EInOutError; the old file then stays as it was.
void WriteSplashFile(std::string_view path, std::string_view content);

} // namespace oriel
