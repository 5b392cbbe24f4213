#include "fields.h"

namespace varnex {

std::uint16_t ReadU16(const std::uint8_t *bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

Date DecodeDate(const std::uint8_t *field) {
    const int year = ReadU16(field);
    const int month = field[2];
    const int day = field[3];
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return Date{.valid = false};
    return {year, month, day, true};
}

Time DecodeTime(const std::uint8_t *field) {
    const int hour = field[0];
    const int minute = field[1];
    if (hour > 23 || minute > 59) return Time{.valid = false};
    return {hour, minute, true};
}

std::string DecodeReversedText(const std::uint8_t *field, std::size_t width) {
    std::string text;
    for (std::size_t i = width; i > 0 && field[i - 1] != 0; --i)
        text.push_back(static_cast<char>(field[i - 1]));
    return text;
}

}  // namespace varnex
