// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The calendar files of a build without libical (the Windows build): none.
// The standard files form then writes the calendar modes as spreadsheet CSV
// files, so nothing is lost, and never asks for a calendar entry.
#include <stdexcept>

#include "calendar_writer.h"

namespace varnex {

bool CalendarFilesAvailable() {
    return false;
}

std::string_view CalendarHead() {
    throw std::logic_error("no calendar files in this build");
}

std::string_view CalendarTail() {
    throw std::logic_error("no calendar files in this build");
}

void AppendCalendarEntry(const Record &, std::string_view, std::int64_t, std::string &) {
    throw std::logic_error("no calendar files in this build");
}

}  // namespace varnex
