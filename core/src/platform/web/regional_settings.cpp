// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Regional settings in the browser: WebAssembly has no locales of its own, so
// the page reads the user's short date, long time and decimal separator from
// the browser (Intl) and hands them in as strftime patterns on the module
// (Module.varnexRegional: shortDatePattern, longTimePattern,
// decimalSeparator). Without them, as in the console program under node, the
// C locale's formats apply.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <array>
#include <string>

#include "regional.h"
#include "system_regional.h"

namespace {

// Copies one text of Module.varnexRegional (0 short date, 1 long time,
// 2 decimal separator) into text as UTF-8; gives its length in bytes, or -1
// when the page gave none.
// The body is JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(int, varnex_regional_text, (int which, char *text, int room), {
    const settings = Module['varnexRegional'];
    if (!settings) return -1;
    const value = [settings.shortDatePattern, settings.longTimePattern,
                   settings.decimalSeparator][which];
    if (typeof value !== 'string' || value.length === 0) return -1;
    return stringToUTF8(value, text, room);
});
// clang-format on

enum class RegionalText { ShortDate = 0, LongTime = 1, DecimalSeparator = 2 };

std::string PageText(RegionalText which, const std::string &fallback) {
    std::array<char, 256> text{};
    const int length =
        varnex_regional_text(static_cast<int>(which), text.data(), static_cast<int>(text.size()));
    if (length <= 0) return fallback;
    return {text.data(), static_cast<std::size_t>(length)};
}

}  // namespace

namespace varnex {

RegionalSettings ProcessRegionalSettings() {
    RegionalSettings settings;
    settings.shortDatePattern = PageText(RegionalText::ShortDate, settings.shortDatePattern);
    settings.longTimePattern = PageText(RegionalText::LongTime, settings.longTimePattern);
    // A separator of more than one byte cannot stand in a line; the C
    // locale's point does.
    const std::string separator = PageText(RegionalText::DecimalSeparator, ".");
    settings.decimalSeparator = separator.size() == 1 ? separator[0] : '.';
    return settings;
}

void AppendUserLocaleDate(const Date &date, TextEncoding, std::string &out) {
    RegionalPattern(ProcessRegionalSettings().shortDatePattern).AppendDate(date, out);
}

void AppendUserLocaleTime(const Time &time, TextEncoding, std::string &out) {
    RegionalPattern(ProcessRegionalSettings().longTimePattern).AppendTime(time, out);
}

}  // namespace varnex
