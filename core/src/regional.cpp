#include "regional.h"

#include <ctime>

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
    // Sakamoto's method.
    static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = tm.tm_mon < 2 ? year - 1 : year;
    tm.tm_wday = (y + y / 4 - y / 100 + y / 400 + kOffsets[tm.tm_mon] + tm.tm_mday) % 7;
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

}  // namespace

void AppendDate(const RegionalSettings &regional, const Date &date, std::string &out) {
    if (regional.userLocaleFormats) {
        AppendUserLocaleDate(date, out);
        return;
    }
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    if (date.year < kEarliestRuntimeYear) {
        tm.tm_year += kCalendarShift;
        AppendFormatted(WithLiteralYear(regional.shortDatePattern, date.year), tm, out);
        return;
    }
    AppendFormatted(regional.shortDatePattern, tm, out);
}

void AppendTime(const RegionalSettings &regional, const Time &time, std::string &out) {
    if (regional.userLocaleFormats) {
        AppendUserLocaleTime(time, out);
        return;
    }
    std::tm tm{};
    // A time of day belongs to no date; the day before 1900 that a time value
    // counts from keeps date conversions in a time pattern harmless.
    tm.tm_year = -1;
    tm.tm_mon = 11;
    tm.tm_mday = 30;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    AppendFormatted(regional.longTimePattern, tm, out);
}

}  // namespace varnex
