// The 16-bit data of the resource types whose layout differs in 32-bit files, converted into
// the data a resource compiler writes for a 32-bit target from the same source.
#pragma once

#include "resource_converter/data32.h"
#include "resource_converter/entry_data16.h"

namespace oriel {

// Menu items: flags kept, 8-bit texts as UTF-16; the data ends with the top level's last item.
void ConvertMenu16(EntryData16& in, Data32& out);
// The dialog template and its items as DLGTEMPLATE and DWORD-aligned DLGITEMTEMPLATEs.
void ConvertDialog16(EntryData16& in, Data32& out);
// Sixteen counted 8-bit strings as sixteen counted UTF-16 strings.
void ConvertStringTable16(EntryData16& in, Data32& out);
// 5-byte accelerator entries as 8-byte entries; the last one carries the last-entry flag.
void ConvertAccelerators16(EntryData16& in, Data32& out);
// The VS_VERSIONINFO tree with wType, UTF-16 keys and text values, lengths recomputed.
void ConvertVersionInfo16(EntryData16& in, Data32& out);

} // namespace oriel
