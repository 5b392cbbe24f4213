// The three output forms of a line (TXT, Excel CSV, Peltora CSV), built in
// place in the record buffer with one search-and-replace primitive.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnex {

enum class OutputForm { Txt, ExcelCsv, PeltoraCsv };

// Peltora CSV (option 1) wins over Excel CSV (option 2); neither gives TXT.
OutputForm OutputFormOf(std::uint32_t optionFlags);

// The longest line the replacements may produce, and the room the record
// buffer keeps for the characters each form adds around the line afterwards.
inline constexpr std::uint16_t kLineLimit = 65500;
inline constexpr std::size_t kRecordBufferSize = kLineLimit + 4;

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

// The same encoding in one pass from line into out (kRecordBufferSize bytes,
// not overlapping the line): the bytes are exactly those of EncodeLine.
// Returns the encoded length.
std::uint16_t EncodeLineInto(OutputForm form, const std::uint8_t *line, std::uint16_t length,
                             std::uint8_t *out);

}  // namespace varnex
