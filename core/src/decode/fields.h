// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The field encodings that records share: the 4-byte date field, the 2-byte
// time field (both with fixed fallbacks for invalid values) and the reversed
// text fields of Expense records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "byte_order.h"
#include "dates.h"
#include "varnex/records.h"

namespace varnex {

inline constexpr std::size_t kDateFieldSize = 4;
inline constexpr std::size_t kTimeFieldSize = 2;

// Year (16-bit), month, day; an invalid date gives 1 January 1980, marked
// as not valid.
inline Date DecodeDate(const std::uint8_t *field) {
    const int year = ReadU16(field);
    const int month = field[2];
    const int day = field[3];
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return Date{.valid = false};
    return {year, month, day, true};
}

// Hour, minute; an invalid time gives midnight, marked as not valid.
inline Time DecodeTime(const std::uint8_t *field) {
    const int hour = field[0];
    const int minute = field[1];
    if (hour > 23 || minute > 59) return Time{.valid = false};
    return {hour, minute, true};
}

// The text of a reversed text field of the given width: its first character is
// the field's last byte; it ends before the first 0 byte met on that walk.
// Assigned to text, whose buffer is reused.
template <std::size_t Width>
void AssignReversedText(const std::uint8_t *field, std::string &text) {
    std::array<char, Width> reversed;
    std::size_t length = 0;
    while (length < Width && field[Width - 1 - length] != 0) {
        reversed[length] = static_cast<char>(field[Width - 1 - length]);
        ++length;
    }
    text.assign(reversed.data(), length);
}

}  // namespace varnex
