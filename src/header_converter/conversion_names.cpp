/*
 * Cuts and recombines path parts into the upper-case names a conversion and its dialog use.
 */
#include "header_converter/conversion_names.h"

#include "platform/dos_path.h"

namespace oriel {

ShortString FileBaseName(const ShortString& path) {
    ShortString name = ExtractFileName(path);
    // Pos gives 0 when there is no dot, leaving the name whole; "api.v2.h" has its first at 4 and
    // becomes "api".
    if (const int dot = Pos(".", name))
        name.SetLength(dot - 1);
    return name;
}

ShortString DllNameForHeader(const ShortString& header) {
    return UpperCase(ChangeFileExt(ExtractFileName(header), ".DLL"));
}

ShortString UnitNameForHeader(const ShortString& header) {
    return UpperCase(ChangeFileExt(ExtractFileName(header), ".PAS"));
}

ShortString DefNameForDll(const ShortString& dll) {
    return UpperCase(ChangeFileExt(ExtractFileName(dll), ".DEF"));
}

ConversionNames DeriveConversionNames(const ShortString& headerPath, const ShortString& unitFile,
                                      const ShortString& dllBase) {
    ConversionNames names;
    // Only the header supplies a directory: "C:\INC\foo.h" with "D:\bar.pas" makes UnitFile()
    // "C:\INC\BAR.PAS".
    names.Directory = ExtractFilePath(headerPath);
    names.HeaderBase = UpperCase(FileBaseName(headerPath));
    names.UnitName = UpperCase(FileBaseName(unitFile));
    names.DllBase = dllBase;
    return names;
}

} // namespace oriel
