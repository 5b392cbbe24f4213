// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Dates and times formatted without strftime give the bytes strftime gives,
// for the patterns of the usual locales and for those it must hand on. The
// comparison needs the C library of POSIX systems, whose strftime takes every
// conversion below (the Windows runtime lacks %e, %D, %T, ...).
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "regional.h"

namespace varnex {
namespace {

const std::vector<std::string> kPatterns = {
    // Formatted without strftime.
    "%m/%d/%y", "%d.%m.%Y", "%d/%m/%Y", "%d/%m/%y", "%Y-%m-%d", "%e %m %y", "%D", "%F", "%H:%M:%S",
    "%T", "%R", "%I:%M:%S", "%I.%M", "[%%%n%t%Y]", "", "plain text", std::string(300, 'D') + "%d",
    "%e.%m.%Y", "%y", "%%", "%D %T", "%F%R", "%d%%%m", "Week %d of %Y", "%Y%m%d%H%M%S", "%H %e %I",
    // Laid out once: a shorthand within a longer pattern, every field twice.
    "%T %D %T", "%d%d%m%m%Y%Y%y%y",
    // Handed on to strftime.
    "%r", "%A %d %B %Y", "%-d/%-m", "%Ey", "%Od", "%x %X", "%p", "%C%j", "50%", "%", "%I:%M %p",
    std::string(5000, 'x') + "%d"};

// Valid dates and times: what the C library's strftime writes for them is
// the expectation, computed here without the code under test.
const std::vector<Date> kDates = {
    {1980, 1, 1}, {2000, 2, 29}, {2024, 12, 31}, {1999, 7, 4}, {2107, 10, 9}};

const std::vector<Time> kTimes = {{0, 0}, {9, 30}, {12, 0}, {12, 59}, {13, 5}, {23, 59}, {1, 7}};

std::string Strftime(const std::string &pattern, int year, int month, int day, int hour,
                     int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // The weekday and the day of the year, from the C library itself.
    std::tm normalised = tm;
    timegm(&normalised);
    tm.tm_wday = normalised.tm_wday;
    tm.tm_yday = normalised.tm_yday;
    // A blank behind the pattern tells an empty result from one too long.
    std::string text(pattern.size() * 4 + 512, '\0');
    const std::size_t length =
        std::strftime(text.data(), text.size(), (pattern + ' ').c_str(), &tm);
    return length == 0 ? std::string() : text.substr(0, length - 1);
}

TEST(RegionalPatternTest, DatesReadAsStrftimeWritesThem) {
    for (const std::string &pattern : kPatterns) {
        const RegionalPattern prepared(pattern);
        for (const Date &date : kDates) {
            std::string text = "x";
            prepared.AppendDate(date, text);
            EXPECT_EQ(text, "x" + Strftime(pattern, date.year, date.month, date.day, 0, 0))
                << '"' << pattern << "\" " << date.year << '-' << date.month << '-' << date.day;
        }
    }
}

TEST(RegionalPatternTest, TimesReadAsStrftimeWritesThem) {
    for (const std::string &pattern : kPatterns) {
        const RegionalPattern prepared(pattern);
        for (const Time &time : kTimes) {
            std::string text = "x";
            prepared.AppendTime(time, text);
            // A time of day is formatted on the day its values count from.
            EXPECT_EQ(text, "x" + Strftime(pattern, 1899, 12, 30, time.hour, time.minute))
                << '"' << pattern << "\" " << time.hour << ':' << time.minute;
        }
    }
}

}  // namespace
}  // namespace varnex
