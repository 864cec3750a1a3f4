// Helpers shared by the form file tests.
#pragma once

#include "form_file/form_description.h"
#include "form_file/form_text_writer.h"
#include "platform/dos_file.h"

#include <initializer_list>
#include <ostream>
#include <string>

namespace oriel {

// Failed comparisons show descriptions as form text.
inline void PrintTo(const FormComponent& component, std::ostream* out) {
    try {
        *out << "\n" << FormText(component);
    } catch (const Exception& e) {
        *out << "(" << e.what() << ")";
    }
}
inline void PrintTo(const FormValue& value, std::ostream* out) {
    FormComponent holder("TValue", "");
    holder.Add("Value", value);
    PrintTo(holder, out);
}

} // namespace oriel

namespace oriel::form_test {

// A byte string from a list of byte values.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

inline std::string FixturePath(const std::string& name) {
    return std::string(ORIEL_FIXTURES) + "/form_file/" + name;
}

inline std::string ReadFixture(const std::string& name) {
    return ReadWholeFile(FixturePath(name));
}

} // namespace oriel::form_test
