// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Dates and times formatted without strftime give the bytes strftime gives,
// for the patterns of the usual locales and for those it must hand on. The
// comparison needs the C library of POSIX systems, whose strftime takes every
// conversion below (the Windows runtime lacks %e, %D, %T, ...).
#include <gtest/gtest.h>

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

const std::vector<Date> kDates = {{1980, 1, 1},  {2000, 2, 29}, {2024, 12, 31}, {1999, 7, 4},
                                  {2107, 10, 9}, {999, 5, 5},   {10000, 1, 1},  {2031, 2, 31}};

const std::vector<Time> kTimes = {{0, 0},   {9, 30}, {12, 0}, {12, 59}, {13, 5},
                                  {23, 59}, {1, 7},  {24, 0}, {5, 60}};

TEST(RegionalPatternTest, DatesReadAsStrftimeWritesThem) {
    for (const std::string &pattern : kPatterns) {
        RegionalSettings regional;
        regional.shortDatePattern = pattern;
        const RegionalPattern prepared(pattern);
        for (const Date &date : kDates) {
            std::string expected = "x", text = "x";
            AppendDate(regional, date, expected);
            prepared.AppendDate(date, text);
            EXPECT_EQ(text, expected)
                << '"' << pattern << "\" " << date.year << '-' << date.month << '-' << date.day;
        }
    }
}

TEST(RegionalPatternTest, TimesReadAsStrftimeWritesThem) {
    for (const std::string &pattern : kPatterns) {
        RegionalSettings regional;
        regional.longTimePattern = pattern;
        const RegionalPattern prepared(pattern);
        for (const Time &time : kTimes) {
            std::string expected = "x", text = "x";
            AppendTime(regional, time, expected);
            prepared.AppendTime(time, text);
            EXPECT_EQ(text, expected) << '"' << pattern << "\" " << time.hour << ':' << time.minute;
        }
    }
}

}  // namespace
}  // namespace varnex
