// The project file without the statement that would create the splash form at start-up.
#pragma once

#include <string>
#include <string_view>

namespace oriel {

// The line that AddNewModule put into the project's main block.
inline constexpr std::string_view SplashCreateFormLine =
    "  Application.CreateForm(TSplash, Splash);";

// The text's lines (ended by LF, CR LF or a lone CR) without every line that is exactly the
// create-form line, each kept line whole and ended by CR LF.
std::string ProjectTextWithoutSplashCreation(std::string_view text);

// Rewrites the project file so: whole or not at all, its permissions kept. Raises
// EInOutError when it cannot be read or written; the file is then as it was.
void RemoveSplashCreation(std::string_view projectFile);

} // namespace oriel
