// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The unique identifier of a record in calendar and address book files.
#pragma once

#include <string>

#include "varnex/records.h"

namespace varnex {

// "varnex-schedule-1-3-" and 16 hexadecimal digits: the record's mode,
// register and index, and a hash of every value the record holds. The same
// backup gives the same identifiers, so a second import updates its entries
// instead of adding them again; records of other backups at the same place
// get other identifiers unless they hold the same values.
std::string RecordUid(const Record &record);

}  // namespace varnex
