// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Dates and times formatted as the user's regional settings give them, by the
// platform's own means (core/src/platform/*/regional_settings.cpp).
#pragma once

#include <string>

#include "settings.h"
#include "varnex/export.h"
#include "varnex/records.h"

namespace varnex {

// The user's settings: on POSIX systems the process locale (nl_langinfo
// D_FMT and T_FMT, localeconv); on Windows the user's locale (short date,
// long time, decimal separator); in the browser those the page hands in.
RegionalSettings ProcessRegionalSettings();

// texts: the encoding of the line the text goes into, where the system's
// texts are Unicode (Windows): a character that the organizer's code page
// lacks (a Greek or Chinese time marker) is kept in a UTF-8 line.
void AppendUserLocaleDate(const Date &date, TextEncoding texts, std::string &out);
void AppendUserLocaleTime(const Time &time, TextEncoding texts, std::string &out);

}  // namespace varnex
