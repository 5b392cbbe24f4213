// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Tests on eight bytes at once (read into one 64-bit word with memcpy): the
// text routines copy runs of bytes that need no care eight at a time. Each
// test gives a word whose high bit is set in some byte exactly when the test
// holds for some byte (the answer for the word as a whole is exact).
#pragma once

#include <cstdint>

namespace varnex::eight_bytes {

inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Some byte equals c.
constexpr std::uint64_t Equal(std::uint64_t eight, unsigned char c) {
    const std::uint64_t same = eight ^ (c * kOnes);
    return (same - kOnes) & ~same & kHighBits;
}

// Some byte is below limit (at most 0x80).
constexpr std::uint64_t Below(std::uint64_t eight, unsigned char limit) {
    return (eight - limit * kOnes) & ~eight & kHighBits;
}

// Some byte is not ASCII.
constexpr std::uint64_t NotAscii(std::uint64_t eight) {
    return eight & kHighBits;
}

}  // namespace varnex::eight_bytes
