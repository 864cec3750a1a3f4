// The form stream: "TPF0" and the root component record, in the binary form format.
#pragma once

#include "form_file/form_container.h"
#include "form_file/form_description.h"
#include "form_file/form_output.h"
#include "form_file/form_records.h"
#include "form_file/form_tags.h"

#include <string>

namespace oriel {

// Writes the records as given, names unchecked, after "TPF0". Each value takes the smallest
// tag that holds it, as Free Pascal's ObjectTextToBinary writes it: an integer the smallest of
// 8, 16, 32 and 64 bits, a string over 255 characters a long string. For the original
// generation, a value or record header that only later IDEs write raises EFormError naming it.
class FormStreamWriter : public FormRecordSink {
public:
    explicit FormStreamWriter(FormOutput& output,
                              FormGeneration generation = FormGeneration::Original);

    void BeginRecord(const ShortString& className, const ShortString& name,
                     const FormRecordFlags& flags) override;
    void Property(const FormProperty& property) override;
    void EndProperties() override;
    void EndRecord() override;

private:
    void Byte(unsigned char value) { output_.Append(static_cast<char>(value)); }
    void Tag(FormTag tag);
    void Little(std::uint64_t value, int width);
    void Short(const ShortString& text);
    void Length(std::size_t length, const char* what);
    void Value(const FormValue& value);
    void Integer(std::int64_t value);
    void Identifier(const ShortString& text);
    void String(const std::string& text);
    void WideString(const std::u16string& units);
    void Binary(const std::string& data);
    void Collection(const std::vector<FormCollectionItem>& items);
    void Later(const std::string& what) const;

    FormOutput& output_;
    FormGeneration generation_;
    // The record and property being written, for messages.
    ShortString recordName_;
    const FormProperty* property_ = nullptr;
};

// Writes the description as given: names and values unchecked, properties and children in
// their order.
std::string FormStream(const FormComponent& root,
                       FormGeneration generation = FormGeneration::Original);

} // namespace oriel
