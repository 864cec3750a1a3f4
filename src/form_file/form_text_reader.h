// Reads form text ("object Name: TClass", "Prop = value" lines, nested objects, "end")
// into a form description.
#pragma once

#include "form_file/form_container.h"
#include "form_file/form_description.h"
#include "form_file/form_records.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace oriel {

// The text is read as the generation's stream holds it. For the original one (the 16-bit form
// file): a string of at most 255 characters, character codes as bytes, integers of 32 bits,
// nil as an identifier and only True and False in that case as booleans; what only later
// streams hold (inherited and inline records, child positions, collections) is a fault naming
// the --format that writes it. For the later one, as Free Pascal's ObjectTextToBinary reads
// it: strings of any length, wide when a character code is above 127, 64-bit integers, nil,
// true and false in any case, collections "<item ... end>" with optional order values
// "item [N]", and the record headers "inherited" and "inline" with child positions
// "object Name: TClass [N]". Identifier values may be dotted ("Panel1.OKButton") in both.
//
// Passes the records to the sink as they are read. Raises EFormSyntaxError naming the line and
// column of the first fault; the sink has then had the records before it.
void ReadFormText(std::string_view text, FormRecordSink& sink,
                  FormGeneration generation = FormGeneration::Original);

// The same; passed is told after each property and record how much of the text has been read
// (none of it is read again), so that it need not stay in memory.
void ReadFormText(std::string_view text, FormRecordSink& sink, FormGeneration generation,
                  const std::function<void(std::size_t)>& passed);

// Raises EFormSyntaxError naming the line and column of the first fault.
FormComponent ReadFormText(std::string_view text,
                           FormGeneration generation = FormGeneration::Original);

} // namespace oriel
