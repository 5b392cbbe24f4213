// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Decoding one record: the bytes of a record in, a Record value out. The
// decoder knows the record layout of every mode and nothing of files,
// messages or output options; what a mode's codes show is decided here, once,
// as present or absent values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "modes.h"
#include "varnex/records.h"

namespace varnex {

inline constexpr std::size_t kRecordLeadInSize = 20;

// Decodes the record at the start of bytes into record (its mode-dependent
// values; register, index, language and sketch number are left as they are).
// Returns the record's size in bytes, or nothing when it runs past the end of
// bytes (nothing beyond them is read). The record's buffers are reused.
std::optional<std::size_t> DecodeRecord(Mode mode, std::span<const std::uint8_t> bytes,
                                        Record &record);

// What a walk needs of a record it does not hand on: its size, and whether it
// has nothing to show (RecordIsEmpty of its decoded value).
struct RecordExtent {
    std::size_t size = 0;
    bool empty = false;
};

// The extent of the record at the start of bytes, read as DecodeRecord reads
// it but without making its values; nothing when it runs past the end of bytes.
std::optional<RecordExtent> MeasureRecord(Mode mode, std::span<const std::uint8_t> bytes);

}  // namespace varnex
