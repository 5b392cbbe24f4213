// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The mode table: every mode's names, the users' number, its output file
// name, its kind of record, and the code tables of its values (repeat kinds,
// priorities, categories). One table, in the internal order of the modes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "varnex/records.h"

namespace varnex {

// Mode (varnex/records.h) numbers the modes in the internal order: the order
// of every table and of the visit.
inline constexpr std::array<Mode, 9> kModesInOrder = {
    Mode::Schedule, Mode::Reminder, Mode::Todo,   Mode::Business, Mode::Personal,
    Mode::Contacts, Mode::Memo,     Mode::Sketch, Mode::Expense};

// Ends every text field of a record.
inline constexpr std::uint8_t kFieldSeparator = 0x01;

// What a mode's records hold besides their texts.
enum class RecordKind {
    Dated,     // Schedule, Reminder, To-do, Expense: dates and times ahead of the texts
    TextOnly,  // Business, Personal, Contacts, Memo: texts alone
    Picture,   // Sketch: a picture behind the texts
};

struct ModeInfo {
    std::string_view name;      // in messages: "Schedule", ..., "To-do", ...
    std::uint32_t maskBit;      // bit of the mode mask (the users' numbering)
    std::string_view fileName;  // output file name appended to the output directory
    bool filePerRegister;       // Contacts and Memo: a numbered file per register
    std::string_view key;       // in JSON Lines: "Schedule", ..., "Todo", ...
    std::string_view idName;    // in record identities: "schedule", ..., "todo", ...
    RecordKind kind;
};

const ModeInfo &InfoOf(Mode mode);

// The organizer's menu languages, in the order registers are searched.
inline constexpr int kLanguageCount = 5;
// "English", "Italian", "German", "French", "Spanish".
std::string_view LanguageName(int language);

// The repeat text of a reminder's repeat kind in the line forms ("Daily  [D]";
// "Unknown [7]" for a kind without one), as a text or behind out.
std::string RepeatText(std::uint8_t repeatKind);
void AppendRepeatText(std::uint8_t repeatKind, std::string &out);
// The key of a repeat kind ("daily", ... "yearly2"); empty when it has none.
std::string_view RepeatKey(std::uint8_t repeatKind);

// The texts of the listed priority and category codes ("A", "Business", ...);
// empty for a code that is not listed.
std::string_view PriorityName(std::uint8_t code);
std::string_view CategoryName(std::uint8_t code);

// A text with nothing in it but field separators.
bool TextIsEmpty(std::string_view text);

// A record with nothing to show: a mode of texts alone whose texts are all
// empty.
bool RecordIsEmpty(const Record &record);

// The name of a sketch's picture file: Sketch1.bmp, Sketch2.bmp, ...
std::string SketchPictureName(int sketchNumber);

}  // namespace varnex
