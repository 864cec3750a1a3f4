/*
 * Forwards splash file writing to the platform's atomic replace.
 */
#include "generators/splash_files.h"

#include "platform/dos_file.h"

namespace oriel {

void WriteSplashFile(std::string_view path, std::string_view content) {
    ReplaceFileAtomically(path, content);
}

} // namespace oriel
