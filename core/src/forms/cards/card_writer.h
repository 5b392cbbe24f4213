// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The vCard 3.0 form of the address records (Business, Personal, Contacts):
// one card per record, UTF-8, CR LF, lines folded at 75 octets.
//
// What the organizer's texts mean is not known, so nothing is dropped: FN and
// N are the first non-empty text's first line, every text stands in NOTE, one
// per line, and a text that is plainly an e-mail address or a telephone
// number is given as EMAIL or TEL in addition.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "varnex/records.h"

namespace varnex {

// Appends one content line, folded: no line longer than 75 octets, a
// continuation begins with a space, and no UTF-8 sequence is split.
void AppendFoldedLine(std::string_view line, std::string &out);

// A whole text that is an e-mail address: one "@" with something on both
// sides, a "." in the domain, and only printable ASCII characters, no spaces.
bool IsPlainEmailAddress(std::string_view text);
// A whole text that is a telephone number: digits, spaces and + - ( ) / only,
// with at least 6 digits, and no date written with digits (24/12/1980).
bool IsPlainTelephoneNumber(std::string_view text);

// Appends the card of a record; uid identifies it, revision (UTC, seconds
// since 1970) is the time of the backup.
void AppendCard(const Record &record, std::string_view uid, std::int64_t revision,
                std::string &out);
// The same with the revision as UtcStamp writes it, made once for many cards.
void AppendCard(const Record &record, std::string_view uid, std::string_view revisionText,
                std::string &out);

}  // namespace varnex
