// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Dates and times in the regional formats of a job (short date, long time).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "varnex/export.h"
#include "varnex/records.h"

namespace varnex {

// A date or time pattern of the regional settings, looked at once. Patterns
// made only of conversions that read the same in every locale (day, month,
// year, hour, minute, second, %D %T %F %R, %% %n %t) are formatted here, with
// the bytes strftime gives; any other pattern, and values outside the usual
// ranges, go to strftime.
class RegionalPattern {
public:
    // With userLocaleFormats the operating system formats the values for the
    // user's regional settings and the pattern is not used; texts is the
    // encoding of the lines they go into.
    explicit RegionalPattern(std::string pattern, bool userLocaleFormats = false,
                             TextEncoding texts = TextEncoding::Windows1252);

    void AppendDate(const Date &date, std::string &out) const;
    void AppendTime(const Time &time, std::string &out) const;

private:
    // Where a value goes in the laid-out text: the conversion that writes it.
    struct FieldSlot {
        std::uint32_t offset;
        char conversion;
    };

    // Lays out a pattern formatted here: every conversion has a fixed width
    // within the usual ranges, so the text is the same for every value but
    // for the digits at the field slots.
    void LayOut(std::string_view pattern);
    void AppendLaidOut(int year, int month, int day, int hour, int minute, std::string &out) const;

    std::string pattern_;
    bool formattedHere_;
    bool userLocaleFormats_;
    TextEncoding texts_;
    std::string layout_;
    std::vector<FieldSlot> slots_;
};

}  // namespace varnex
