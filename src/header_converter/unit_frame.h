// The fixed parts of a generated import unit: its head with the banner, the note about a
// missing definition file, the head of the interface with its prelude of pointer types, and
// the run-time loader of an explicit unit.
#pragma once

#include "header_converter/conversion_names.h"
#include "header_converter/text_streams.h"
#include "platform/locale_settings.h"

namespace oriel {

// The text right-aligned in a field of width characters (longer texts stay whole).
ShortString RightAligned(const ShortString& text, int width);

void WriteUnitHead(TextSink& unit, const ShortString& unitName, const DateTime& now);
void WriteDefinitionFileError(TextSink& unit, const ConversionNames& names);
void WriteInterfaceHead(TextSink& unit, const ConversionNames& names);
// The loader code; one GetProcAddress per non-empty line of the name list.
void WriteLoader(TextSink& unit, const ShortString& dllBase, LineSource& nameList);

} // namespace oriel
