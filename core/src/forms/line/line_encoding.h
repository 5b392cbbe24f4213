// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The three output forms of a line (TXT, Excel CSV, Peltora CSV), encoded in
// one pass.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings.h"

namespace varnex {

// The longest line the replacements may produce, and the room the record
// buffer keeps for the characters each form adds around the line afterwards.
inline constexpr std::uint16_t kLineLimit = 65500;
inline constexpr std::size_t kRecordBufferSize = kLineLimit + 4;

// Encodes the line (at most kLineLimit bytes, no trailing field separator) in
// the given form, with its line end, in one pass from line into out
// (kRecordBufferSize bytes, not overlapping the line). The bytes are exactly
// those of the step-by-step reference (line_encoding_reference.h). Returns the
// encoded length.
std::uint16_t EncodeLineInto(OutputForm form, const std::uint8_t *line, std::uint16_t length,
                             std::uint8_t *out);

}  // namespace varnex
