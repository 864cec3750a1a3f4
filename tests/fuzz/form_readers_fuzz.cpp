// Feeds arbitrary bytes to both form readers: as a binary form file and as form text, for
// both generations. Each either reads the input or raises its own fault; what it reads writes
// back stably, and a 16-bit form file's text reads back as the same description (a later
// stream's, whose values may have tags no text gives back, as a description whose text then
// stays the same).
#include "form_file/form_binary_reader.h"
#include "form_file/form_container.h"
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

// The binary form of the generation: a 16-bit form file, or a bare stream.
std::string BinaryOf(const FormComponent& form, FormGeneration generation) {
    return generation == FormGeneration::Original ? FormFileImage(form)
                                                  : FormStream(form, generation);
}

void ReadAsFormFile(std::string_view input) {
    FormComponent form;
    try {
        form = ReadFormFile(input);
    } catch (const EFormFileError&) {
        return;
    }
    const FormGeneration generation = GenerationOf(*FormContainerOf(input));
    // (a class name read with a zero byte in it gives no readable header)
    const std::string binary = BinaryOf(form, generation);
    if (BinaryOf(ReadFormFile(binary), generation) != binary)
        std::abort();
    std::string text;
    try {
        text = FormText(form, generation);
    } catch (const EFormError&) { // a floating-point value that is not a number
        return;
    }
    const FormComponent read = ReadFormText(text, generation);
    if (generation == FormGeneration::Original
            ? !(read == form)
            : FormText(read, generation) !=
                  FormText(ReadFormText(FormText(read, generation), generation), generation))
        std::abort();
}

void ReadAsFormText(std::string_view input, FormGeneration generation) {
    FormComponent form;
    try {
        form = ReadFormText(input, generation);
    } catch (const EFormSyntaxError&) {
        return;
    }
    if (!(ReadFormText(FormText(form, generation), generation) == form))
        std::abort();
    try {
        if (!(ReadFormFile(BinaryOf(form, generation)) == form))
            std::abort();
    } catch (const EFormError&) { // a class name too long for a later stream
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadAsFormFile(input);
    ReadAsFormText(input, FormGeneration::Original);
    ReadAsFormText(input, FormGeneration::Later);
    return 0;
}
