// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Regional settings of Windows: the user's locale gives the short date, the
// long time (with seconds) and the decimal separator. Texts come back in the
// encoding of the line they go into: the organizer's code page, like every
// other byte of a line, or UTF-8 with -u.
#include <windows.h>

#include "regional.h"
#include "system_regional.h"
#include "wide_text.h"

namespace varnex {
namespace {

constexpr int kTextRoom = 128;

std::string FromWindowsText(const wchar_t *text, int lengthWithTerminator, TextEncoding encoding) {
    if (lengthWithTerminator <= 1) return {};
    const std::wstring_view wide(text, static_cast<std::size_t>(lengthWithTerminator - 1));
    return encoding == TextEncoding::Utf8 ? win32::Utf8FromWide(wide)
                                          : win32::Windows1252FromWide(wide);
}

SYSTEMTIME SystemTimeOf(int year, int month, int day, int hour, int minute) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    return time;
}

// GetDateFormatEx takes no year before 1601. Such a date is formatted as the
// same day 2000 years later (same weekday, same leap year: the calendar repeats
// every 400 years) with the region's short date picture, in which every year
// element is replaced by the true year as quoted text.
constexpr int kEarliestSystemYear = 1601;
constexpr int kCalendarShift = 2000;

std::wstring PaddedYear(int year, std::size_t width) {
    std::wstring digits = std::to_wstring(year);
    if (digits.size() < width) digits.insert(0, width - digits.size(), L'0');
    return digits;
}

std::wstring YearElement(int year, std::size_t letters) {
    if (letters == 1) return std::to_wstring(year % 100);
    if (letters == 2) return PaddedYear(year % 100, 2);
    return PaddedYear(year, 4);
}

std::wstring WithLiteralYear(std::wstring_view picture, int year) {
    std::wstring result;
    bool quoted = false;
    for (std::size_t at = 0; at < picture.size();) {
        const wchar_t c = picture[at];
        if (c == L'\'') quoted = !quoted;
        if (quoted || c != L'y') {
            result += c;
            ++at;
            continue;
        }
        std::size_t letters = 0;
        while (at < picture.size() && picture[at] == L'y') ++letters, ++at;
        result += L'\'' + YearElement(year, letters) + L'\'';
    }
    return result;
}

int FormatEarlyDate(const Date &date, wchar_t *text) {
    wchar_t picture[kTextRoom];
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, picture, kTextRoom) <= 1)
        return 0;
    const std::wstring literal = WithLiteralYear(picture, date.year);
    const SYSTEMTIME shifted = SystemTimeOf(date.year + kCalendarShift, date.month, date.day, 0, 0);
    return GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &shifted, literal.c_str(), text, kTextRoom,
                           nullptr);
}

}  // namespace

RegionalSettings ProcessRegionalSettings() {
    RegionalSettings settings;
    settings.userLocaleFormats = true;
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 1) {
        const std::string text = win32::Windows1252FromWide(std::wstring_view(separator, 1));
        if (text.size() == 1 && text[0] != '?') settings.decimalSeparator = text[0];
    }
    return settings;
}

void AppendUserLocaleDate(const Date &date, TextEncoding texts, std::string &out) {
    wchar_t text[kTextRoom];
    if (date.year < kEarliestSystemYear) {
        out += FromWindowsText(text, FormatEarlyDate(date, text), texts);
        return;
    }
    const SYSTEMTIME time = SystemTimeOf(date.year, date.month, date.day, 0, 0);
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr,
                                       text, kTextRoom, nullptr);
    out += FromWindowsText(text, length, texts);
}

void AppendUserLocaleTime(const Time &value, TextEncoding texts, std::string &out) {
    // A time of day on no particular date; any valid date serves.
    const SYSTEMTIME time = SystemTimeOf(2000, 1, 1, value.hour, value.minute);
    wchar_t text[kTextRoom];
    const int length =
        GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text, kTextRoom);
    out += FromWindowsText(text, length, texts);
}

}  // namespace varnex
