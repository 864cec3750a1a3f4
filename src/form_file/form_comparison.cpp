/*
 * Checks written bytes against the expected ones on the fly, keeping one flag per offset and a
 * running count of differences. Write() appends at size_, WriteAt() revises earlier bytes, and
 * both record results through Mark(), which keeps flags and count in step.
 */
#include "form_file/form_comparison.h"

#include <algorithm>

namespace oriel {

void FormComparison::Write(std::string_view bytes) {
    const std::uint64_t start = size_;
    size_ += bytes.size();
    // Bytes past the expected end are only counted; the larger size_ is enough to make Same()
    // false.
    if (start < expected_.size()) {
        const std::size_t length = std::min<std::size_t>(bytes.size(), expected_.size() - start);
        const std::string_view against = expected_.substr(static_cast<std::size_t>(start), length);
        if (bytes.substr(0, length) != against) {
            differs_.resize(
                std::max<std::size_t>(differs_.size(), static_cast<std::size_t>(start) + length));
            for (std::size_t i = 0; i < length; ++i)
                if (bytes[i] != against[i])
                    Mark(start + i, true);
        }
    }
    if (passed_)
        passed_(std::min<std::uint64_t>(size_, expected_.size()));
}

void FormComparison::WriteAt(std::uint64_t offset, std::string_view bytes) {
    // Only bytes already written and within the expected ones can be revised.
    const std::uint64_t end = std::min<std::uint64_t>(size_, expected_.size());
    for (std::size_t i = 0; i < bytes.size() && offset + i < end; ++i)
        Mark(offset + i, bytes[i] != expected_[static_cast<std::size_t>(offset + i)]);
}

void FormComparison::Mark(std::uint64_t at, bool differs) {
    // An offset beyond differs_ has not been found to differ.
    const bool differed = at < differs_.size() && differs_[static_cast<std::size_t>(at)];
    if (differs == differed)
        return;
    if (at >= differs_.size())
        differs_.resize(static_cast<std::size_t>(at) + 1);
    differs_[static_cast<std::size_t>(at)] = differs;
    if (differs)
        ++differing_;
    else
        --differing_;
}

} // namespace oriel
