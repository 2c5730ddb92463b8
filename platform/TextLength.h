#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The text in a fixed array that holds a terminating NUL, as a view. Looks a
// block at a time inside the array, as a library strlen does in its own
// aligned blocks, but without the call: the texts are short and many.
template <std::size_t N>
std::string_view fixedText(const std::array<char, N>& text)
{
#if defined(__SSE2__)
    if constexpr (N >= 16) {
        const __m128i zero = _mm_setzero_si128();
        for (std::size_t at = 0;; at += 16) {
            const std::size_t block = at + 16 <= N ? at : N - 16; // the last block ends at the array's end
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + block));
            const unsigned nul = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)));
            // Bytes of an overlapping last block before `at` were searched.
            const unsigned fresh = nul >> (at - block) << (at - block);
            if (fresh)
                return {text.data(), block + std::size_t(std::countr_zero(fresh))};
            if (block + 16 >= N)
                return {text.data(), N}; // no NUL: never made by our formats
        }
    }
#endif
    return {text.data(), std::size_t(std::find(text.begin(), text.end(), '\0') - text.begin())};
}
