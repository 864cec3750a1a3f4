// The form stream: "TPF0" and the root component record, in the binary form format.
#pragma once

#include "form_file/form_description.h"
#include "form_file/form_output.h"
#include "form_file/form_records.h"
#include "form_file/form_tags.h"

#include <string>

namespace oriel {

// Writes the records as given, names and values unchecked, after "TPF0".
class FormStreamWriter : public FormRecordSink {
public:
    explicit FormStreamWriter(FormOutput& output);

    void BeginRecord(const ShortString& className, const ShortString& name) override;
    void Property(const FormProperty& property) override;
    void EndProperties() override;
    void EndRecord() override;

private:
    void Byte(unsigned char value) { output_.Append(static_cast<char>(value)); }
    void Tag(FormTag tag);
    void Little(std::uint32_t value, int width);
    void Short(const ShortString& text);
    void Value(const FormValue& value);
    void Integer(std::int32_t value);
    void Identifier(const ShortString& text);
    void Binary(const std::string& data);

    FormOutput& output_;
};

// Writes the description as given: names and values unchecked, properties and children in
// their order.
std::string FormStream(const FormComponent& root);

} // namespace oriel
