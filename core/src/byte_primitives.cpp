/*
 * DecodeBlock XORs each byte in place with one fixed value, so applying it twice restores the
 * bytes. FindBytes returns the first place in a range where a pattern occurs. It uses memchr to
 * jump to each candidate first byte, then memcmp to check the rest.
 */
#include "byte_primitives.h"

#include <cstring>

namespace varnex {

void DecodeBlock(std::uint8_t *buffer, std::uint16_t length) {
    for (std::uint16_t i = 0; i < length; ++i) buffer[i] ^= 0xE7;
}

const std::uint8_t *FindBytes(const std::uint8_t *start, const std::uint8_t *end,
                              const std::uint8_t *pattern, std::uint16_t patternLength) {
    // An empty pattern, a reversed range or a range shorter than the pattern gives null.
    if (patternLength == 0 || end < start || static_cast<std::size_t>(end - start) < patternLength)
        return nullptr;
    // The first byte may stand at most here for the whole pattern to fit.
    const std::uint8_t *lastStart = end - patternLength;
    const std::uint8_t *at = start;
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
