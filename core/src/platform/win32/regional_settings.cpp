// Regional settings of Windows: the user's locale gives the short date, the
// long time (with seconds) and the decimal separator. Texts come back in the
// organizer's code page, like every other byte of a line.
#include <windows.h>

#include "regional.h"
#include "system_regional.h"
#include "wide_text.h"

namespace varnex {
namespace {

constexpr int kTextRoom = 128;

std::string FromWindowsText(const wchar_t *text, int lengthWithTerminator) {
    if (lengthWithTerminator <= 1) return {};
    return win32::Windows1252FromWide(
        std::wstring_view(text, static_cast<std::size_t>(lengthWithTerminator - 1)));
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

}  // namespace

RegionalSettings RegionalSettings::FromProcessLocale() {
    RegionalSettings settings;
    settings.userLocaleFormats = true;
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 1) {
        const std::string text = win32::Windows1252FromWide(std::wstring_view(separator, 1));
        if (text.size() == 1 && text[0] != '?') settings.decimalSeparator = text[0];
    }
    return settings;
}

void AppendUserLocaleDate(DateValue date, std::string &out) {
    const SYSTEMTIME time = SystemTimeOf(date.year, date.month, date.day, 0, 0);
    wchar_t text[kTextRoom];
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr,
                                       text, kTextRoom, nullptr);
    out += FromWindowsText(text, length);
}

void AppendUserLocaleTime(TimeValue value, std::string &out) {
    // A time of day on no particular date; any valid date serves.
    const SYSTEMTIME time = SystemTimeOf(2000, 1, 1, value.hour, value.minute);
    wchar_t text[kTextRoom];
    const int length =
        GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text, kTextRoom);
    out += FromWindowsText(text, length);
}

}  // namespace varnex
