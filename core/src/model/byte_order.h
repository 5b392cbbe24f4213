// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The byte order of the backup file's numbers: least significant byte first.
#pragma once

#include <cstdint>

namespace varnex {

// Decoded inline: every record and register header has such numbers.
inline std::uint16_t ReadU16(const std::uint8_t *bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace varnex
