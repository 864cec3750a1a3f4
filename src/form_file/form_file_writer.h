// The form file: one entry of a 16-bit resource file (a raw-data resource named after the
// root record's class) holding the form stream.
#pragma once

#include "form_file/form_container.h"
#include "form_file/form_description.h"
#include "form_file/form_output.h"
#include "form_file/form_stream.h"
#include "platform/short_string.h"

#include <memory>
#include <string>
#include <string_view>

namespace oriel {

// The root class name cut to 63 characters, with a to z turned into A to Z.
ShortString FormResourceName(const ShortString& className);

// The resource entry header for the class, with a stream length of 0.
std::string FormFileHeader(const ShortString& className);

// Writes the records as a form file: the resource entry header named after the root record's
// class, then the form stream. The header's stream length is filled in when the root record
// ends; raises EInOutError then for a stream too large for a form file.
class FormFileWriter : public FormRecordSink {
public:
    explicit FormFileWriter(FormOutput& output) : output_(output) {}

    void BeginRecord(const ShortString& className, const ShortString& name,
                     const FormRecordFlags& flags) override;
    void Property(const FormProperty& property) override { stream_->Property(property); }
    void EndProperties() override { stream_->EndProperties(); }
    void EndRecord() override;

private:
    FormOutput& output_;
    std::unique_ptr<FormStreamWriter> stream_; // from the root record's header on
    std::uint64_t streamStart_ = 0;
    int depth_ = 0;
};

// The whole form file as bytes.
std::string FormFileImage(const FormComponent& root);

// A writer of the records as a binary form in the container: a 16-bit form file, a 32-bit
// resource form file or a bare object stream.
std::unique_ptr<FormRecordSink> FormBinaryWriter(FormOutput& output, FormContainer container);

// Writes the form file whole or not at all, replacing any existing one. Raises EInOutError
// when it cannot be written; an existing file then stays as it was.
void WriteFormFile(std::string_view path, const FormComponent& root);

} // namespace oriel
