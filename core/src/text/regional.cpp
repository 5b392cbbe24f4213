// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "regional.h"

#include <array>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

#include "dates.h"
#include "system_regional.h"

namespace varnex {
namespace {

// Day of the week (0 Sunday) and of the year, so that every strftime
// conversion a regional pattern may hold gets a sound value.
void CompleteCalendarFields(std::tm &tm) {
    const int year = tm.tm_year + 1900;
    int dayOfYear = tm.tm_mday - 1;
    for (int month = 1; month <= tm.tm_mon; ++month) dayOfYear += DaysInMonth(year, month);
    tm.tm_yday = dayOfYear;
    tm.tm_wday = DayOfWeek(year, tm.tm_mon + 1, tm.tm_mday);
}

// Longer results than this never reach a line: the line buffer is smaller.
constexpr std::size_t kFormattedLimit = 1 << 16;

void AppendFormatted(const std::string &pattern, std::tm tm, std::string &out) {
    CompleteCalendarFields(tm);
    char shortText[256];
    const std::size_t shortLength =
        std::strftime(shortText, sizeof shortText, pattern.c_str(), &tm);
    if (shortLength > 0) {
        out.append(shortText, shortLength);
        return;
    }
    // strftime gives 0 both for a result that does not fit and for an empty
    // one; a blank behind the pattern tells the two apart, so that a long
    // regional pattern gets a larger buffer instead of an empty text.
    const std::string marked = pattern + ' ';
    std::string text(512, '\0');
    for (;;) {
        const std::size_t length = std::strftime(text.data(), text.size(), marked.c_str(), &tm);
        if (length > 0) {
            out.append(text.data(), length - 1);
            return;
        }
        if (text.size() >= kFormattedLimit) return;
        text.resize(text.size() * 2);
    }
}

// Some C runtimes (Windows') refuse years before 1900. Such a date is formatted
// as the same day 2000 years later, which has the same weekday and leap year
// since the calendar repeats every 400 years, and every year conversion of the
// pattern is replaced by the true year's digits, as a C library that takes
// any year writes them.
constexpr int kEarliestRuntimeYear = 1900;
constexpr int kCalendarShift = 2000;

std::string TwoDigits(int value) {
    return std::string{static_cast<char>('0' + value / 10 % 10),
                       static_cast<char>('0' + value % 10)};
}

std::string WithLiteralYear(const std::string &pattern, int year) {
    std::string result;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%' || at + 1 == pattern.size()) {
            result += pattern[at];
            continue;
        }
        const char conversion = pattern[++at];
        switch (conversion) {
            case 'Y':
            case 'G':
                result += std::to_string(year);
                break;
            case 'y':
            case 'g':
                result += TwoDigits(year % 100);
                break;
            case 'C':
                result += TwoDigits(year / 100);
                break;
            default:
                result += '%';
                result += conversion;
        }
    }
    return result;
}

// The conversions formatted without strftime: a value's digits of a fixed
// width within the usual ranges, a text that is the same for every value, or
// a shorthand for other conversions.
struct ConversionHere {
    char letter;
    std::size_t fieldWidth;      // 0: no digits of a value
    std::string_view constant;   // written for every value
    std::string_view shorthand;  // what the conversion stands for
};
constexpr std::array<ConversionHere, 16> kConversionsHere = {{
    {'d', 2, {}, {}},
    {'e', 2, {}, {}},  // a leading space instead of a zero
    {'m', 2, {}, {}},
    {'y', 2, {}, {}},
    {'Y', 4, {}, {}},
    {'H', 2, {}, {}},
    {'I', 2, {}, {}},
    {'M', 2, {}, {}},
    {'S', 0, "00", {}},  // no seconds are stored
    {'n', 0, "\n", {}},
    {'t', 0, "\t", {}},
    {'%', 0, "%", {}},
    {'D', 0, {}, "%m/%d/%y"},
    {'T', 0, {}, "%H:%M:%S"},
    {'F', 0, {}, "%Y-%m-%d"},
    {'R', 0, {}, "%H:%M"},
}};

const ConversionHere *FindConversionHere(char letter) {
    for (const ConversionHere &conversion : kConversionsHere)
        if (conversion.letter == letter) return &conversion;
    return nullptr;
}

// Longer patterns could give texts past the limit strftime is given.
constexpr std::size_t kPatternLimitHere = 4096;

bool PatternIsFormattedHere(const std::string &pattern) {
    if (pattern.size() > kPatternLimitHere) return false;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') continue;
        if (++at == pattern.size() || FindConversionHere(pattern[at]) == nullptr) return false;
    }
    return true;
}

// The fields a pattern formatted here reads.
struct Moment {
    int year, month, day, hour, minute;

    bool InUsualRanges() const {
        return year >= 1000 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
               hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
    }
};

// "00" to "99", so that two digits are one copy.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t value = 0; value < 100; ++value) {
        pairs[2 * value] = static_cast<char>('0' + value / 10);
        pairs[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
    return pairs;
}();

// value is 0 to 99.
void PutTwoDigits(int value, char *at) {
    std::memcpy(at, &kDigitPairs[2 * static_cast<std::size_t>(value)], 2);
}

std::tm DateTm(const Date &date) {
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    return tm;
}

std::tm TimeTm(const Time &time) {
    std::tm tm{};
    // A time of day belongs to no date; the day before 1900 that a time value
    // counts from keeps date conversions in a time pattern harmless.
    tm.tm_year = -1;
    tm.tm_mon = 11;
    tm.tm_mday = 30;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    return tm;
}

Moment MomentOf(const std::tm &tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

// A date through strftime, also for the years before those it takes.
void AppendFormattedDate(const std::string &pattern, const Date &date, std::string &out) {
    std::tm tm = DateTm(date);
    if (date.year < kEarliestRuntimeYear) {
        tm.tm_year += kCalendarShift;
        AppendFormatted(WithLiteralYear(pattern, date.year), tm, out);
        return;
    }
    AppendFormatted(pattern, tm, out);
}

}  // namespace

RegionalPattern::RegionalPattern(std::string pattern, bool userLocaleFormats, TextEncoding texts)
    : pattern_(std::move(pattern)),
      formattedHere_(PatternIsFormattedHere(pattern_)),
      userLocaleFormats_(userLocaleFormats),
      texts_(texts) {
    if (formattedHere_ && !userLocaleFormats_) LayOut(pattern_);
}

void RegionalPattern::LayOut(std::string_view pattern) {
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') {
            layout_.push_back(pattern[at]);
            continue;
        }
        // Patterns laid out here hold only the conversions of the table.
        const ConversionHere &conversion = *FindConversionHere(pattern[++at]);
        if (conversion.fieldWidth > 0) {
            slots_.push_back({static_cast<std::uint32_t>(layout_.size()), conversion.letter});
            layout_.append(conversion.fieldWidth, '0');
        } else if (!conversion.shorthand.empty()) {
            LayOut(conversion.shorthand);
        } else {
            layout_.append(conversion.constant);
        }
    }
}

void RegionalPattern::AppendLaidOut(int year, int month, int day, int hour, int minute,
                                    std::string &out) const {
    const std::size_t start = out.size();
    out.append(layout_);
    char *const text = out.data() + start;
    for (const FieldSlot &slot : slots_) {
        char *const at = text + slot.offset;
        switch (slot.conversion) {
            case 'd':
                PutTwoDigits(day, at);
                break;
            case 'e':
                PutTwoDigits(day, at);
                if (day < 10) at[0] = ' ';
                break;
            case 'm':
                PutTwoDigits(month, at);
                break;
            case 'y':
                PutTwoDigits(year % 100, at);
                break;
            case 'Y':
                PutTwoDigits(year / 100, at);
                PutTwoDigits(year % 100, at + 2);
                break;
            case 'H':
                PutTwoDigits(hour, at);
                break;
            case 'I':
                PutTwoDigits(hour % 12 == 0 ? 12 : hour % 12, at);
                break;
            case 'M':
                PutTwoDigits(minute, at);
                break;
        }
    }
}

void RegionalPattern::AppendDate(const Date &date, std::string &out) const {
    if (userLocaleFormats_) {
        AppendUserLocaleDate(date, texts_, out);
        return;
    }
    const Moment moment = MomentOf(DateTm(date));
    if (formattedHere_ && moment.InUsualRanges())
        AppendLaidOut(moment.year, moment.month, moment.day, moment.hour, moment.minute, out);
    else
        AppendFormattedDate(pattern_, date, out);
}

void RegionalPattern::AppendTime(const Time &time, std::string &out) const {
    if (userLocaleFormats_) {
        AppendUserLocaleTime(time, texts_, out);
        return;
    }
    const std::tm tm = TimeTm(time);
    const Moment moment = MomentOf(tm);
    if (formattedHere_ && moment.InUsualRanges())
        AppendLaidOut(moment.year, moment.month, moment.day, moment.hour, moment.minute, out);
    else
        AppendFormatted(pattern_, tm, out);
}

}  // namespace varnex
