// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The step-by-step reference of the line encoding: the in-place
// search-and-replace primitive ReplaceBytes and the encoding of a line as a
// sequence of its calls, exactly as the forms are defined. The exporter uses
// the one-pass EncodeLineInto (line_encoding.h); this reference is what tests,
// fuzzing and benchmarks hold it against.
#pragma once

#include <cstdint>

#include "line_encoding.h"

namespace varnex {

// Replaces, in place and left to right, every occurrence of pattern by
// replacement; a growing replacement that would make the data longer than
// maxLength is not made, nor any later one. Returns the count of replacements.
// With terminate set and lengths that differ, a zero byte is stored right after
// the data (the buffer must have room for it).
std::uint16_t ReplaceBytes(std::uint8_t *buffer, std::uint16_t &length, const std::uint8_t *pattern,
                           const std::uint8_t *replacement, std::uint16_t maxLength,
                           std::uint16_t patternLength, std::uint16_t replacementLength,
                           bool terminate);

// Encodes the line held in buffer (at most kLineLimit bytes, no trailing field
// separator) in the given form, with its line end. The buffer holds
// kRecordBufferSize bytes.
void EncodeLine(OutputForm form, std::uint8_t *buffer, std::uint16_t &length);

}  // namespace varnex
