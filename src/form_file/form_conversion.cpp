/*
 * Converts a form between binary and text by joining a reader directly to a writer: the reader
 * calls the writer's record sink, so no tree is built in between. The input's first bytes pick the
 * direction. The round-trip check runs the same text-to-binary path, but sends the output into a
 * comparison with the original file.
 */
#include "form_file/form_conversion.h"

#include "form_file/form_binary_reader.h"
#include "form_file/form_comparison.h"
#include "form_file/form_file_writer.h"
#include "form_file/form_text_reader.h"
#include "form_file/form_text_writer.h"
#include "platform/exceptions.h"

namespace oriel {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool HasLowerCaseLetter(std::string_view text) {
    for (const char c : text)
        if (c >= 'a' && c <= 'z')
            return true;
    return false;
}

} // namespace

FormFormat FormFormatOf(std::string_view bytes) {
    return FormContainerOf(bytes) ? FormFormat::Binary : FormFormat::Text;
}

FormFormat OtherFormFormat(FormFormat format) {
    return format == FormFormat::Binary ? FormFormat::Text : FormFormat::Binary;
}

std::string ConvertedFormName(std::string_view path, FormFormat to) {
    const std::size_t nameStart = path.find_last_of('/') + 1; // 0 when there is no "/"
    const std::size_t dot = path.rfind('.');
    // The dot must come after the name's first character. In "dir/.form" both offsets are 4, so
    // nothing is replaced and the result is "dir/.form.txt"; a dot in a directory name does not
    // count either.
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    const std::string_view stem = hasExtension ? path.substr(0, dot) : path;
    const std::string_view extension = hasExtension ? path.substr(dot) : path.substr(nameStart);
    const bool lower = HasLowerCaseLetter(extension);
    if (to == FormFormat::Text)
        return std::string(stem) + (lower ? ".txt" : ".TXT");
    return std::string(stem) + (lower ? ".dfm" : ".DFM");
}

std::string ConvertForm(std::string_view bytes, FormContainer to) {
    FormOutput output;
    ConvertForm(bytes, output, to);
    return std::move(output.Bytes());
}

void ConvertForm(std::string_view bytes, FormOutput& output, FormContainer to) {
    // For binary input the container argument plays no part; the text follows the generation of
    // the container found.
    if (const std::optional<FormContainer> container = FormContainerOf(bytes)) {
        FormTextWriter writer(output, GenerationOf(*container));
        ReadFormFile(bytes, writer);
        return;
    }
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    const std::unique_ptr<FormRecordSink> writer = FormBinaryWriter(output, to);
    ReadFormText(bytes, *writer, GenerationOf(to));
}

bool ConvertsBackTo(std::string_view text, std::string_view formFile, FormContainer to) {
    return CheckConvertsBack(text, formFile, to).same;
}

FormRoundTrip CheckConvertsBack(std::string_view text, std::string_view formFile, FormContainer to,
                                const FormRoundTripProgress& progress) {
    FormComparison comparison(formFile, progress.formFile);
    FormOutput output(comparison);
    const std::unique_ptr<FormRecordSink> writer = FormBinaryWriter(output, to);
    try {
        if (progress.text)
            ReadFormText(text, *writer, GenerationOf(to), progress.text);
        else
            ReadFormText(text, *writer, GenerationOf(to));
    } catch (const Exception& e) { // a value the container cannot hold, for one
        // The comparison is incomplete at this point, so the fault is returned without asking it.
        return {false, e.what()};
    }
    // Must precede Same(), which would otherwise miss bytes the output still holds.
    output.Flush();
    return {comparison.Same(), {}};
}

} // namespace oriel
