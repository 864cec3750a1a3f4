#include "platform/modules.h"

#include "platform/dos_path.h"
#include "platform/elf_image.h"

#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace oriel {

namespace {

bool HasDirectory(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

std::vector<std::string> LoadedModulePaths() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

// A module named without a directory is known by its file name, with ".DLL" understood
// when the name has no extension; one named with a directory by the file itself.
bool ModuleMatches(const std::string& loaded, const ShortString& moduleName) {
    if (HasDirectory(moduleName.View())) {
        std::error_code ec;
        const std::string wanted = NativePath(moduleName.View());
        return !wanted.empty() && fs::equivalent(wanted, loaded, ec) && !ec;
    }
    const ShortString fileName = ExtractFileName(ShortString(loaded));
    return SameText(fileName, moduleName) ||
           (ExtractFileExt(moduleName).Empty() && SameText(fileName, moduleName + ".DLL"));
}

std::string ExecutablePath() {
    std::error_code ec;
    const fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

// Not thread_local: a library with thread-local objects to destroy can never be unloaded.
std::string lastLoadError;

} // namespace

HMODULE LoadLibrary(const ShortString& fileName) {
    lastLoadError.clear();
    std::string native = NativePath(fileName.View());
    if (native.empty())
        return nullptr;
    // As on Windows, a bare name is looked for in the current directory first.
    if (native.find('/') == std::string::npos && FileExists(native))
        native = "./" + native;
    // A name without a directory is the loader's to look for; a file it would be given is
    // checked first.
    if (native.find('/') != std::string::npos) {
        if (std::string problem = ElfImageProblem(native); !problem.empty()) {
            lastLoadError = native + ": " + problem;
            return nullptr;
        }
    }
    HMODULE module = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        lastLoadError = reason ? reason : "";
    }
    return module;
}

std::string LoadLibraryError() {
    return lastLoadError;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name)
        return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

void FreeLibrary(HMODULE module) {
    if (module)
        dlclose(module);
}

HMODULE GetModuleHandle(const ShortString& moduleName) {
    for (const std::string& loaded : LoadedModulePaths()) {
        if (!ModuleMatches(loaded, moduleName))
            continue;
        // RTLD_NOLOAD takes a reference of its own; give it back at once. The handle stays
        // valid for as long as the module stays loaded by whoever loaded it.
        void* handle = dlopen(loaded.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle;
    }
    return nullptr;
}

ShortString GetModuleFileNameOf(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map)
        return {};
    // The program itself has no name of its own in the module list.
    void* program = dlopen(nullptr, RTLD_NOW);
    if (program)
        dlclose(program);
    if (static_cast<void*>(map) == program || !info.dli_fname || !*info.dli_fname)
        return ShortString(ExecutablePath());
    std::error_code ec;
    const fs::path absolute = fs::absolute(info.dli_fname, ec);
    return ShortString(ec ? std::string(info.dli_fname) : absolute.lexically_normal().string());
}

} // namespace oriel
