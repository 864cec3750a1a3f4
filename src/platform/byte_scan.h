// Which bytes of a 16-byte block are among a few wanted ones, sixteen at a time where the
// processor can compare them so (SSE2), one by one where it cannot.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace oriel {

inline constexpr int ByteBlockSize = 16;

// Bit i is set when block[i] is one of the wanted bytes; the block's 16 bytes must be readable.
template <char... Wanted> inline std::uint32_t BytesAmong(const char* block) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    __m128i found = _mm_setzero_si128();
    ((found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Wanted)))), ...);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
#else
    std::uint32_t found = 0;
    for (int i = 0; i < ByteBlockSize; ++i)
        if (((block[i] == Wanted) || ...))
            found |= 1u << i;
    return found;
#endif
}

// The index of the first byte of text from `from` on that is one of the wanted bytes; npos
// when there is none.
template <char... Wanted>
inline std::size_t FindFirstAmong(std::string_view text, std::size_t from = 0) {
    std::size_t i = from;
    for (; i + ByteBlockSize <= text.size(); i += ByteBlockSize)
        if (const std::uint32_t found = BytesAmong<Wanted...>(text.data() + i))
            return i + static_cast<std::size_t>(std::countr_zero(found));
    for (; i < text.size(); ++i)
        if (((text[i] == Wanted) || ...))
            return i;
    return std::string_view::npos;
}

} // namespace oriel
