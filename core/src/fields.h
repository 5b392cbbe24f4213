// The field encodings that records share: the 4-byte date field, the 2-byte
// time field (both with fixed fallbacks for invalid values) and the reversed
// text fields of Expense records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "varnex/records.h"

namespace varnex {

inline constexpr std::size_t kDateFieldSize = 4;
inline constexpr std::size_t kTimeFieldSize = 2;

// Year (16-bit), month, day; an invalid date gives 1 January 1980, marked
// as not valid.
Date DecodeDate(const std::uint8_t *field);
// Hour, minute; an invalid time gives midnight, marked as not valid.
Time DecodeTime(const std::uint8_t *field);

// The text of a reversed text field of the given width: its first character is
// the field's last byte; it ends before the first 0 byte met on that walk.
std::string DecodeReversedText(const std::uint8_t *field, std::size_t width);

std::uint16_t ReadU16(const std::uint8_t *bytes);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

}  // namespace varnex
