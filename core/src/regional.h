// Dates and times in the regional formats of a job (short date, long time).
#pragma once

#include <string>

#include "fields.h"
#include "varnex/export.h"

namespace varnex {

void AppendDate(const RegionalSettings &regional, const Date &date, std::string &out);
void AppendTime(const RegionalSettings &regional, const Time &time, std::string &out);

}  // namespace varnex
