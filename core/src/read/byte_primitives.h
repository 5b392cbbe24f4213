// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The byte-level primitives of the core: undoing the backup file's byte
// transform, and finding a byte pattern in a range.
#pragma once

#include <cstdint>

namespace varnex {

// Decodes the first length bytes in place: bits 0-2 and 5-7 are inverted,
// bits 3 and 4 kept. Decoding twice gives the bytes back.
void DecodeBlock(std::uint8_t *buffer, std::uint16_t length);

// The leftmost occurrence of the pattern lying wholly inside [start, end), or
// nullptr; none for an empty pattern or a range shorter than the pattern.
// Never reads outside the range or the pattern.
const std::uint8_t *FindBytes(const std::uint8_t *start, const std::uint8_t *end,
                              const std::uint8_t *pattern, std::uint16_t patternLength);

}  // namespace varnex
