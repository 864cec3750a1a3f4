// Writes a form description as form text, the form read by ReadFormText. Every line, the
// last included, ends with CR LF.
#pragma once

#include "form_file/form_description.h"
#include "form_file/form_output.h"
#include "form_file/form_records.h"

#include <string>
#include <string_view>

namespace oriel {

// Writes the records as form text as they come. Raises EFormError for a name that form text
// would read back as something else and for a floating-point value that is not a finite
// number, which has no text form.
class FormTextWriter : public FormRecordSink {
public:
    explicit FormTextWriter(FormOutput& output) : output_(output) {}

    void BeginRecord(const ShortString& className, const ShortString& name) override;
    void Property(const FormProperty& property) override;
    void EndProperties() override {}
    void EndRecord() override;

private:
    static constexpr int IndentStep = 2;
    int Indent() const { return depth_ * IndentStep; }
    void Put(char c) { output_.Append(c); }
    void Put(std::string_view text) { output_.Append(text); }
    void Check(bool valid, const char* kind, const ShortString& name) const;
    std::string RecordName() const;
    void Start(int indent, std::string_view head);
    void Line(int indent, std::string_view line);
    void Value(const FormValue& value, int indent);
    void Binary(const std::string& bytes, int indent);
    void List(const std::vector<FormValue>& items, int indent);

    FormOutput& output_;
    int depth_ = 0;
    // The record and property being written, for messages.
    ShortString className_;
    ShortString name_;
    const FormProperty* property_ = nullptr;
};

// Raises EFormError for a floating-point value that is not a finite number, which has no
// text form.
std::string FormText(const FormComponent& root);

} // namespace oriel
