// Modules (shared objects) as the Windows kernel's module functions see them.
#pragma once

#include "platform/short_string.h"

namespace oriel {

using HMODULE = void*;
using HINSTANCE = HMODULE;
using FARPROC = void (*)();

// dlopen of a DOS or native path; null when it cannot be loaded.
HMODULE LoadLibrary(const ShortString& fileName);
// dlsym; null when the module lacks the entry.
FARPROC GetProcAddress(HMODULE module, const char* name);
void FreeLibrary(HMODULE module);
// The module when it is loaded already (dlopen with RTLD_NOLOAD), without loading it; null
// otherwise.
HMODULE GetModuleHandle(const ShortString& moduleName);
// The file name of the module that contains address (dladdr).
ShortString GetModuleFileNameOf(const void* address);

} // namespace oriel
