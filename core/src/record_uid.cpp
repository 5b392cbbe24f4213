// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "record_uid.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "signatures.h"

namespace varnex {
namespace {

// FNV-1a, 64 bits: stable across machines and versions, unlike std::hash.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::string LowerCaseModeName(Mode mode) {
    std::string name(InfoOf(mode).fileName);
    name = name.substr(0, name.find('.'));
    for (char &c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

std::string RecordUid(const Record &record) {
    // The JSON Lines form names every value of the record, its place included.
    std::string values;
    AppendJsonLine(record, values);
    char hash[20];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(values)));
    return "varnex-" + LowerCaseModeName(record.mode) + "-" +
           std::to_string(record.registerNumber) + "-" + std::to_string(record.recordIndex) + "-" +
           hash;
}

}  // namespace varnex
