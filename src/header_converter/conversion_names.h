// The names of one conversion, all derived from its arguments. Every file lies in the header's
// directory.
#pragma once

#include "platform/short_string.h"

namespace oriel {

struct ConversionNames {
    ShortString Directory;  // the header path up to and including its last "\", "/" or ":"
    ShortString HeaderBase; // the header's file name before its first ".", upper case
    ShortString UnitName;   // the unit file's name before its first ".", upper case
    ShortString DllBase;    // as given

    ShortString UnitFile() const { return Directory + UnitName + ".PAS"; }
    ShortString HeaderFile() const { return Directory + HeaderBase + ".H"; }
    ShortString DefinitionFile() const { return Directory + DllBase + ".DEF"; }
    ShortString DllFile() const { return Directory + DllBase + ".DLL"; }
    ShortString NameListFile() const { return Directory + HeaderBase + ".~$$"; }
    ShortString IntermediateFile() const { return Directory + HeaderBase + ".$$$"; }
    ShortString ImplementationTextsFile() const { return Directory + HeaderBase + ".$I$"; }
    ShortString ImplementationSectionFile() const { return Directory + HeaderBase + ".$S$"; }
};

// The file name part of path, cut before its first ".".
ShortString FileBaseName(const ShortString& path);

// The names the converter dialog derives as the user types: the file name part of the header
// with ".DLL" or ".PAS" for its extension (appended when it has none), and the file name part
// of the DLL with ".DEF"; all upper case.
ShortString DllNameForHeader(const ShortString& header);
ShortString UnitNameForHeader(const ShortString& header);
ShortString DefNameForDll(const ShortString& dll);

ConversionNames DeriveConversionNames(const ShortString& headerPath, const ShortString& unitFile,
                                      const ShortString& dllBase);

} // namespace oriel
