// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The constant tables of the core: modes with their names, mask bits and
// output file names, and the register signatures in the five languages.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "varnex/records.h"

namespace varnex {

// Mode (varnex/records.h) numbers the modes in the internal order: the order
// of every table and of the visit.

inline constexpr std::array<Mode, 9> kModesInOrder = {
    Mode::Schedule, Mode::Reminder, Mode::Todo,   Mode::Business, Mode::Personal,
    Mode::Contacts, Mode::Memo,     Mode::Sketch, Mode::Expense};

struct ModeInfo {
    std::string_view name;      // in messages: "Schedule", ..., "To-do", ...
    std::uint32_t maskBit;      // bit of the mode mask (the users' numbering)
    std::string_view fileName;  // output file name appended to the output directory
    bool filePerRegister;       // Contacts and Memo: a numbered file per register
};

const ModeInfo &InfoOf(Mode mode);

inline constexpr int kLanguageCount = 5;
// "English", "Italian", "German", "French", "Spanish": the search order.
std::string_view LanguageName(int language);

// The register signature of a mode in a language: three length-prefixed names
// base + "-1", base + "-2", base + "-3".
std::span<const std::uint8_t> SignatureOf(Mode mode, int language);

}  // namespace varnex
