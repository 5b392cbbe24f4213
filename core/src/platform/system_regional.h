// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Dates and times formatted as the user's regional settings give them, by the
// platform's own means (core/src/platform/*/regional_settings.cpp).
#pragma once

#include <string>

#include "varnex/records.h"

namespace varnex {

void AppendUserLocaleDate(const Date &date, std::string &out);
void AppendUserLocaleTime(const Time &time, std::string &out);

}  // namespace varnex
