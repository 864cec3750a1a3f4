// Writes a form description as form text, the form read by ReadFormText, as the later IDEs
// print it. Every line, the last included, ends with CR LF.
#pragma once

#include "form_file/form_container.h"
#include "form_file/form_description.h"
#include "form_file/form_output.h"
#include "form_file/form_records.h"

#include <string>
#include <string_view>

namespace oriel {

// Writes the records as form text as they come, for ReadFormText to read back with the
// generation given: a string's characters outside 32..126 as #nn codes, but for the later
// generation a byte string's characters above 127 as they are (a code would make it wide);
// a wide string's characters as #nnnn; a single, currency or date number with its suffix s, c
// or d. Raises EFormError for a name that form text would read back as something else and for
// a floating-point value that is not a finite number, which has no text form.
class FormTextWriter : public FormRecordSink {
public:
    explicit FormTextWriter(FormOutput& output,
                            FormGeneration generation = FormGeneration::Original)
        : output_(output), generation_(generation) {}

    void BeginRecord(const ShortString& className, const ShortString& name,
                     const FormRecordFlags& flags) override;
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
    void Number(const Extended80& number, char suffix);
    void Binary(const std::string& bytes, int indent);
    void List(const std::vector<FormValue>& items, int indent);
    void Collection(const std::vector<FormCollectionItem>& items, int indent);
    void Property(const FormProperty& property, int indent);

    FormOutput& output_;
    FormGeneration generation_;
    int depth_ = 0;
    // The record and property being written, for messages.
    ShortString className_;
    ShortString name_;
    const FormProperty* property_ = nullptr;
};

// Raises EFormError for a floating-point value that is not a finite number, which has no
// text form.
std::string FormText(const FormComponent& root,
                     FormGeneration generation = FormGeneration::Original);

} // namespace oriel
