// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Regional settings of POSIX systems: the process locale, as set from the
// environment at program start, gives strftime patterns and the decimal point.
#include <langinfo.h>

#include <clocale>

#include "regional.h"
#include "system_regional.h"

namespace varnex {
namespace {

std::string LocaleText(nl_item item, const char *fallback) {
    const char *text = nl_langinfo(item);
    return text != nullptr && *text != '\0' ? text : fallback;
}

}  // namespace

RegionalSettings ProcessRegionalSettings() {
    RegionalSettings settings;
    settings.shortDatePattern = LocaleText(D_FMT, "%m/%d/%y");
    settings.longTimePattern = LocaleText(T_FMT, "%H:%M:%S");
    const char *point = std::localeconv()->decimal_point;
    settings.decimalSeparator = point != nullptr && *point != '\0' ? *point : '.';
    return settings;
}

// The process locale's patterns are what the user's settings are here; its
// texts are in the locale's own encoding either way.
void AppendUserLocaleDate(const Date &date, TextEncoding, std::string &out) {
    RegionalPattern(ProcessRegionalSettings().shortDatePattern).AppendDate(date, out);
}

void AppendUserLocaleTime(const Time &time, TextEncoding, std::string &out) {
    RegionalPattern(ProcessRegionalSettings().longTimePattern).AppendTime(time, out);
}

}  // namespace varnex
