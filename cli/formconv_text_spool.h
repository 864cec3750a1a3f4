// Form text held in an unnamed temporary file while it is written, so that none of it reaches
// the standard output before the whole form has been read, and it is never held in memory.
#pragma once

#include "form_file/form_output.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace oriel::formconv {

class TextSpool final : public FormOutputSink {
public:
    // Raises EInOutError when no temporary file can be made.
    TextSpool();
    ~TextSpool() override;
    TextSpool(const TextSpool&) = delete;
    TextSpool& operator=(const TextSpool&) = delete;

    // Raise EInOutError when the temporary file cannot take the bytes.
    void Write(std::string_view bytes) override;
    void WriteAt(std::uint64_t offset, std::string_view bytes) override;

    // The text written, mapped read-only until CopyTo.
    std::string_view Text();
    // Copies the text to the stream; raises EInOutError when it cannot be written.
    void CopyTo(std::FILE* stream);

private:
    void Unmap();

    std::FILE* file_ = nullptr;
    std::uint64_t size_ = 0;
    char* mapped_ = nullptr;
};

} // namespace oriel::formconv
