// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The iCalendar form (RFC 5545) of Schedule, Reminder and To-do records: one
// VEVENT or VTODO per record, UTF-8, CR LF, lines folded at 75 octets. Dates
// of every year from 1 to 9999 are written as they are. Times are floating
// local times: the organizer knew no time zones.
//
// The readings of the organizer's values:
//  - Schedule: start = date + start time; end = end time on the same date (the
//    next day when it lies before the start); the time-shape code 35 is an
//    all-day event from the date to the end date; no start time shown gives an
//    all-day event; the alarm time gives a VALARM (DISPLAY) with a trigger
//    relative to the start.
//  - Reminder: the same, with an RRULE from the repeat kind, and the repeat
//    text of the line form in X-VARNEX-REPEAT.
//  - To-do: VTODO with DTSTART = the to-do date (at midnight when there is a
//    due time, and left out when the due time lies before it), DUE = the
//    optional date and time, PRIORITY A 1, B 5, C 9, and STATUS; a done to-do
//    is COMPLETED, 100 per cent, at noon UTC of its done date.
//  - SUMMARY = the texts' first line that holds more than blanks (empty only
//    when none does), DESCRIPTION = the text when it has more.
//  - CATEGORIES = the mode ("Schedule", "Reminder", "To-do") and a to-do's
//    category ("Business", "Personal", "Free").
//  - A value that took its fallback is still written; X-VARNEX-INVALID names it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "varnex/records.h"

namespace varnex {

// What stands in front of the entries of a calendar file, and behind them.
std::string_view CalendarHead();
std::string_view CalendarTail();

// Appends the entry of a Schedule, Reminder or To-do record; uid identifies
// it, stamp (UTC, seconds since 1970) is its DTSTAMP.
void AppendCalendarEntry(const Record &record, std::string_view uid, std::int64_t stamp,
                         std::string &out);
// The same with the stamp as UtcStamp writes it, made once for many entries.
void AppendCalendarEntry(const Record &record, std::string_view uid, std::string_view stampText,
                         std::string &out);

}  // namespace varnex
