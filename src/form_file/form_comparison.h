// A form compared with the bytes it should give while it is written, piece by piece, without
// being kept: the bytes already compared may be written over again.
#pragma once

#include "form_file/form_output.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace oriel {

class FormComparison final : public FormOutputSink {
public:
    // passed, when given, is told after each piece how many of expected's bytes are compared,
    // so that they need not stay in memory (those written over are read again).
    explicit FormComparison(std::string_view expected,
                            std::function<void(std::uint64_t)> passed = {})
        : expected_(expected), passed_(std::move(passed)) {}

    void Write(std::string_view bytes) override;
    void WriteAt(std::uint64_t offset, std::string_view bytes) override;

    // True when the bytes written, as written over, are exactly the expected ones.
    bool Same() const { return size_ == expected_.size() && differing_ == 0; }

private:
    void Mark(std::uint64_t at, bool differs);

    std::string_view expected_;
    std::function<void(std::uint64_t)> passed_;
    std::uint64_t size_ = 0;      // bytes written
    std::uint64_t differing_ = 0; // of those within expected's, the ones that differ
    std::vector<bool> differs_;   // by offset, up to the last byte found to differ
};

} // namespace oriel
