// Modules (shared objects) as the Windows kernel's module functions see them.
#pragma once

#include "platform/short_string.h"

#include <string>

namespace oriel {

using HMODULE = void*;
using HINSTANCE = HMODULE;
using FARPROC = void (*)();

// dlopen of a DOS or native path; null when it cannot be loaded. A file the system loader
// would read past its end (a library cut short) is refused before it is mapped.
HMODULE LoadLibrary(const ShortString& fileName);
// Why the last LoadLibrary gave no module; empty when it gave one or when
// nobody said.
std::string LoadLibraryError();
// dlsym; null when the module lacks the entry.
FARPROC GetProcAddress(HMODULE module, const char* name);
void FreeLibrary(HMODULE module);
// The module when it is loaded already (dlopen with RTLD_NOLOAD), without loading it; null
// otherwise.
HMODULE GetModuleHandle(const ShortString& moduleName);
// The file name of the module that contains address (dladdr).
ShortString GetModuleFileNameOf(const void* address);

} // namespace oriel
