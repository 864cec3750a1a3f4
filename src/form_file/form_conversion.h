// One form converted to the other format: a binary form file to form text, form text to a
// binary form file. The format is told by the content, not by the name.
#pragma once

#include "form_file/form_container.h"
#include "form_file/form_output.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace oriel {

enum class FormFormat { Binary, Text };

// Binary when the bytes start with a 16-bit resource entry header (0xFF), as a 32-bit
// resource file or with "TPF0"; anything else is form text.
FormFormat FormFormatOf(std::string_view bytes);

FormFormat OtherFormFormat(FormFormat format);

// The file name for the converted form beside path: its extension replaced by ".TXT" for
// text, ".DFM" for a binary form file (in lower case when the old extension has a lower-case
// letter, as "main.dfm" gives "main.txt").
std::string ConvertedFormName(std::string_view path, FormFormat to);

// The bytes in the other format: form text with CR LF lines (as the generation of the binary
// form's container reads it back), or the binary form in the container given. Raises
// EFormError (with the line and column, or the offset, of the fault) when they cannot be read
// or the description cannot be written in the other format (EInOutError for a stream too
// large for a form file). A UTF-8 byte order mark before form text is passed over.
std::string ConvertForm(std::string_view bytes, FormContainer to = FormContainer::Resource16);

// The same, written to output record by record as the bytes are read; on a fault output has
// had part of the form.
void ConvertForm(std::string_view bytes, FormOutput& output,
                 FormContainer to = FormContainer::Resource16);

// True when form text converted to a binary form in the container gives exactly the bytes of
// formFile; false when it gives other bytes or none. Text written from a form file gives
// other bytes when the file is not in the form the writer gives it: another container, other
// memory flags, a resource name other than the root class's, a value stored wider than it
// needs or with another tag than the writer's, a number not stored in its normal form.
bool ConvertsBackTo(std::string_view text, std::string_view formFile,
                    FormContainer to = FormContainer::Resource16);

struct FormRoundTrip {
    bool same = false;
    std::string fault; // why the text does not convert at all; empty when it does
};

// What the round-trip check has passed: so much of the text read, so much of the form file
// compared; neither is read again, so that it need not stay in memory.
struct FormRoundTripProgress {
    std::function<void(std::size_t)> text;
    std::function<void(std::uint64_t)> formFile;
};

// The same, and why the text does not convert when it does not. The binary form is compared
// piece by piece as it is written, never held whole; progress, when given, is told how far
// the check has come.
FormRoundTrip CheckConvertsBack(std::string_view text, std::string_view formFile, FormContainer to,
                                const FormRoundTripProgress& progress = {});

} // namespace oriel
