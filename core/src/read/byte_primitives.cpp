// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "byte_primitives.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace varnex {
namespace {

// Candidates are positions whose byte is the pattern's first and whose byte
// patternLength - 1 further on is its last. Sixty-four positions are passed
// over at once when none of them has the last byte behind it (one compare per
// sixteen), so a first byte that is common in the data costs little. Returns
// the leftmost match among the positions tested, or nullptr; at is moved
// behind them.
const std::uint8_t *FindByFirstAndLastByte(const std::uint8_t *&at, const std::uint8_t *lastStart,
                                           const std::uint8_t *pattern,
                                           std::uint16_t patternLength) {
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(static_cast<char>(pattern[0]));
    const __m128i last = _mm_set1_epi8(static_cast<char>(pattern[patternLength - 1]));
    const auto load = [](const std::uint8_t *bytes) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    };
    const auto lastAt = [&](const std::uint8_t *block) {
        return _mm_cmpeq_epi8(load(block + patternLength - 1), last);
    };
    // Every load stays inside the range: the last position tested is lastStart.
    for (; lastStart - at >= 63; at += 64) {
        // Four blocks at a time; most hold no candidate at all.
        const __m128i any = _mm_or_si128(_mm_or_si128(lastAt(at), lastAt(at + 16)),
                                         _mm_or_si128(lastAt(at + 32), lastAt(at + 48)));
        if (_mm_movemask_epi8(any) == 0) continue;
        for (const std::uint8_t *block = at; block < at + 64; block += 16) {
            const __m128i candidatesAt =
                _mm_and_si128(_mm_cmpeq_epi8(load(block), first), lastAt(block));
            auto candidates = static_cast<unsigned>(_mm_movemask_epi8(candidatesAt));
            for (; candidates != 0; candidates &= candidates - 1) {
                const std::uint8_t *candidate = block + std::countr_zero(candidates);
                if (std::memcmp(candidate + 1, pattern + 1, patternLength - 1u) == 0)
                    return candidate;
            }
        }
    }
#else
    (void)lastStart;
    (void)pattern;
    (void)patternLength;
#endif
    return nullptr;
}

}  // namespace

void DecodeBlock(std::uint8_t *buffer, std::uint16_t length) {
    for (std::uint16_t i = 0; i < length; ++i) buffer[i] ^= 0xE7;
}

const std::uint8_t *FindBytes(const std::uint8_t *start, const std::uint8_t *end,
                              const std::uint8_t *pattern, std::uint16_t patternLength) {
    if (patternLength == 0 || end < start || static_cast<std::size_t>(end - start) < patternLength)
        return nullptr;
    // The first byte may stand at most here for the whole pattern to fit.
    const std::uint8_t *lastStart = end - patternLength;
    const std::uint8_t *at = start;
    if (const std::uint8_t *hit = FindByFirstAndLastByte(at, lastStart, pattern, patternLength))
        return hit;
    while (at <= lastStart) {
        const void *hit = std::memchr(at, pattern[0], static_cast<std::size_t>(lastStart - at) + 1);
        if (hit == nullptr) return nullptr;
        at = static_cast<const std::uint8_t *>(hit);
        if (std::memcmp(at + 1, pattern + 1, patternLength - 1u) == 0) return at;
        ++at;
    }
    return nullptr;
}

}  // namespace varnex
