// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Dates and times in ISO 8601 order, as the files of today's programs take
// them in every locale.
#pragma once

#include <cstdint>
#include <string>

#include "varnex/records.h"

namespace varnex {

// A moment in UTC (seconds since 1970) as 20240305T093000Z.
std::string UtcStamp(std::int64_t seconds);

// 2024-03-05 and 09:30.
std::string IsoDate(const Date &date);
std::string IsoTime(const Time &time);

}  // namespace varnex
