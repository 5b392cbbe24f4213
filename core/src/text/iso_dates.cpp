// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "iso_dates.h"

#include <cstdio>

#include "digits.h"

namespace varnex {

std::string UtcStamp(std::int64_t seconds) {
    // UTC has no leap seconds in this count, so the day and the time of day
    // follow by division; the civil date of a day number is computed in 400-year
    // eras (the same on every system, whatever its C library takes).
    constexpr std::int64_t kSecondsPerDay = 86400;
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t time = seconds % kSecondsPerDay;
    if (time < 0) {
        time += kSecondsPerDay;
        --days;
    }
    const std::int64_t shifted = days + 719468;  // days from 0000-03-01
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    std::string text;
    text.reserve(16);
    if (year < 0 || year > 9999) {
        // Beyond four digits: as "%04lld" writes it.
        char digits[32];
        std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(year));
        text = digits;
    } else {
        AppendPadded(static_cast<int>(year), 4, text);
    }
    AppendPadded(static_cast<int>(month), 2, text);
    AppendPadded(static_cast<int>(day), 2, text);
    text.push_back('T');
    AppendPadded(static_cast<int>(time / 3600), 2, text);
    AppendPadded(static_cast<int>(time / 60 % 60), 2, text);
    AppendPadded(static_cast<int>(time % 60), 2, text);
    text.push_back('Z');
    return text;
}

std::string IsoDate(const Date &date) {
    std::string text;
    AppendPadded(date.year, 4, text);
    text.push_back('-');
    AppendPadded(date.month, 2, text);
    text.push_back('-');
    AppendPadded(date.day, 2, text);
    return text;
}

std::string IsoTime(const Time &time) {
    std::string text;
    AppendPadded(time.hour, 2, text);
    text.push_back(':');
    AppendPadded(time.minute, 2, text);
    return text;
}

}  // namespace varnex
