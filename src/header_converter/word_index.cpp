#include "header_converter/word_index.h"

namespace oriel {

namespace {

// Slots for words additions, at most three quarters of them taken, a power of two.
std::size_t SlotsFor(std::size_t words) {
    std::size_t slots = 16;
    while (slots / 4 * 3 < words)
        slots *= 2;
    return slots;
}

} // namespace

WordIndex::WordIndex(std::size_t words)
    : room_(words), mask_(SlotsFor(words) - 1), lines_(mask_ + 1), marks_(mask_ + 1, 0) {}

} // namespace oriel
