// The implementation section's text of each routine of an implicit unit, written by the
// interface pass as it translates the prototype and read back in the implementation pass, so
// that each prototype is translated once. The texts wait in a temporary file, in order; each
// names the intermediate line its prototype began on and how many lines after it the
// translation read.
#pragma once

#include "platform/dos_file.h"
#include "platform/short_string.h"

#include <memory>
#include <string>
#include <string_view>

namespace oriel {

class ImplementationTexts {
public:
    // Creates the file at path; raises EInOutError when it cannot.
    explicit ImplementationTexts(const ShortString& path);

    // The text of the routine whose prototype began on line and read linesRead lines more.
    void Add(int line, int linesRead, std::string_view text);
    // Closes the file and opens it for reading; raises EInOutError when that fails.
    void StartReading();
    // The text of the routine whose prototype began on line; false when none was kept for
    // it. Texts of earlier lines are passed over.
    bool Take(int line, int& linesRead, std::string& text);

private:
    struct EntryHead {
        int line = 0;
        int linesRead = 0;
        std::size_t length = 0;
    };

    // The next entry's head; false at the end of the file.
    bool ReadHead();

    const ShortString path_;
    std::unique_ptr<BinaryFile> file_;
    EntryHead head_;
    bool headRead_ = false;
};

} // namespace oriel
