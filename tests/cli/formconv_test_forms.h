// Forms the formconv tests share: a form too large for a file-size limit of one block, and the
// splash form as binary form files that formconv would have written otherwise, each with the
// same text as the one formconv writes.
#pragma once

#include "platform/dos_file.h"

#include <string>
#include <vector>

namespace oriel::test {

inline std::string FormFixture(const std::string& name) {
    return ReadWholeFile(std::string(ORIEL_FIXTURES) + "/form_file/" + name);
}

// Form text of about 12 KB whose form file takes about 6 KB.
inline std::string LargeFormText() {
    return "object Form1: TForm1\r\n  Data = {\r\n    " + std::string(12000, 'A') +
           "\r\n  }\r\nend\r\n";
}

// The warning after "formconv: FILE: " for a form file that its text does not give back.
inline const std::string NotCanonicalWarning =
    "warning: the form file is not in the form formconv writes; its text converts back to "
    "other bytes";

struct NonCanonicalForm {
    const char* kind;
    std::string bytes;
};

// A 16-bit resource header as formconv writes it but for its name and memory flags.
inline std::string FormFileWith(const std::string& name, const std::string& flags,
                                const std::string& stream) {
    std::string file = std::string("\xFF\x0A\x00", 3) + name + flags;
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(stream.size() >> (8 * i));
    return file + stream;
}

inline std::vector<NonCanonicalForm> NonCanonicalForms() {
    const std::string written = FormFixture("splash.dfm");
    const std::string stream = written.substr(written.find("TPF0"));
    const std::string left16("\x04Left\x03\xBC\x01", 8);
    std::string wideLeft = stream;
    wideLeft.replace(wideLeft.find(left16), left16.size(),
                     std::string("\x04Left\x04\xBC\x01\x00\x00", 10));
    const std::string zero(1, '\0');
    return {
        {"other memory flags", FormFileWith("TSPLASH" + zero, std::string("\x10\x00", 2), stream)},
        {"the resource name in other case", FormFileWith("TSplash" + zero, "\x30\x10", stream)},
        {"a number for the resource name",
         FormFileWith(std::string("\xFF\x01\x00", 3), "\x30\x10", stream)},
        {"a small value in 32 bits", FormFileWith("TSPLASH" + zero, "\x30\x10", wideLeft)},
        {"a bare form stream", stream},
    };
}

} // namespace oriel::test
