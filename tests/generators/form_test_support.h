// Helpers shared by the form file tests.
#pragma once

#include "generators/form_description.h"
#include "generators/form_text_writer.h"
#include "platform/dos_file.h"

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <unistd.h>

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
    return std::string(ORIEL_FIXTURES) + "/generators/forms/" + name;
}

inline std::string ReadFixture(const std::string& name) {
    return ReadWholeFile(FixturePath(name));
}

// A fresh directory, removed with everything in it at the end of the test.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "oriel-forms-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace oriel::form_test
