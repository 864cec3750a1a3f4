/*
 * Works out where the new module goes from the names the host proposes, and can make that
 * directory current. For unit UNIT1 and file C:\WORK\UNIT1.PAS the directory is C:\WORK, the base
 * path C:\WORK\UNIT1 and the form file C:\WORK\UNIT1.DFM.
 */
#include "generators/table_form_paths.h"

#include "platform/dos_path.h"
#include "platform/exceptions.h"

#include <filesystem>
#include <system_error>

namespace oriel {

char PathSeparatorOf(const ShortString& fileName) {
    const std::string_view name = fileName.View();
    return name.find('/') != std::string_view::npos && name.find('\\') == std::string_view::npos
               ? '/'
               : '\\';
}

ModulePaths ProposedModulePaths(const ShortString& unitName, const ShortString& fileName) {
    const char separator = PathSeparatorOf(fileName);
    ModulePaths paths;
    paths.directory = ExtractFilePath(fileName);
    const int last = paths.directory.Length();
    if (last > 0 && (paths.directory[last] == '\\' || paths.directory[last] == '/'))
        paths.directory.SetLength(last - 1);
    paths.basePath = paths.directory + separator + ChangeFileExt(unitName, "");
    paths.formFile = paths.directory + separator + ChangeFileExt(ExtractFileName(fileName), ".DFM");
    return paths;
}

void ChangeToDirectory(const ShortString& directory, char separator) {
    // A root directory arrives without its separator, which is put back because C: alone would
    // mean the drive's current directory.
    const bool root = directory.Empty() || directory[directory.Length()] == ':';
    const ShortString target = root ? directory + separator : directory;
    const std::string native = NativePath(target.View());
    if (native.empty())
        throw EInOutError("Cannot change to " + target.Str() + ": no such drive", 15);
    std::error_code ec;
    std::filesystem::current_path(native, ec);
    if (ec)
        throw EInOutError("Cannot change to " + target.Str() + ": " + ec.message(), 3);
}

} // namespace oriel
