// Feeds arbitrary bytes to both form readers: as a binary form file and as form text. Each
// either reads the input or raises its own fault; what it reads writes back stably, and a
// form file's text reads back as the same description.
#include "form_file/form_binary_reader.h"
#include "form_file/form_errors.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_stream.h"
#include "form_file/form_text_reader.h"
#include "form_file/form_text_writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace oriel;

void ReadAsFormFile(std::string_view input) {
    FormComponent form;
    try {
        form = ReadFormFile(input);
    } catch (const EFormFileError&) {
        return;
    }
    // (as a bare stream: a class name read with a zero byte in it gives no readable header)
    const std::string stream = FormStream(form);
    if (FormStream(ReadFormFile(stream)) != stream)
        std::abort();
    // Whatever prints as form text reads back as the same description.
    std::string text;
    try {
        text = FormText(form);
    } catch (const EFormError&) { // a floating-point value that is not a number
        return;
    }
    if (!(ReadFormText(text) == form))
        std::abort();
}

void ReadAsFormText(std::string_view input) {
    FormComponent form;
    try {
        form = ReadFormText(input);
    } catch (const EFormSyntaxError&) {
        return;
    }
    if (!(ReadFormText(FormText(form)) == form) || !(ReadFormFile(FormFileImage(form)) == form))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadAsFormFile(input);
    ReadAsFormText(input);
    return 0;
}
