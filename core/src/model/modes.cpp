// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "modes.h"

#include <algorithm>
#include <span>

namespace varnex {
namespace {

// InfoOf indexes this table by the mode's value minus one, so the order must follow the mode
// values. SketchPictureName reads the file name from the Sketch entry.
constexpr std::array<ModeInfo, 9> kModes = {{
    {"Schedule", 1, "Schedule.txt", false, "Schedule", "schedule", RecordKind::Dated},
    {"Reminder", 4, "Reminder.txt", false, "Reminder", "reminder", RecordKind::Dated},
    {"To-do", 2, "Todo.txt", false, "Todo", "todo", RecordKind::Dated},
    {"Business", 8, "Business.txt", false, "Business", "business", RecordKind::TextOnly},
    {"Personal", 16, "Personal.txt", false, "Personal", "personal", RecordKind::TextOnly},
    {"Contacts", 32, "Contacts.txt", true, "Contacts", "contacts", RecordKind::TextOnly},
    {"Memo", 64, "Memo.txt", true, "Memo", "memo", RecordKind::TextOnly},
    {"Sketch", 128, "Sketch.txt", false, "Sketch", "sketch", RecordKind::Picture},
    {"Expense", 256, "Expense.txt", false, "Expense", "expense", RecordKind::Dated},
}};

// Indexed directly by the language number, so 0 gives "English".
constexpr std::array<std::string_view, kLanguageCount> kLanguages = {"English", "Italian", "German",
                                                                     "French", "Spanish"};

struct RepeatKind {
    std::string_view text;  // in the line forms
    std::string_view key;
};
// Indexed by the repeat-kind byte: the text is used in line forms, and the key is what RepeatKey
// returns.
constexpr std::array<RepeatKind, 6> kRepeatKinds = {{{"Daily  [D]", "daily"},
                                                     {"Weekly  [Wk]", "weekly"},
                                                     {"Monthly 1 [M1]", "monthly1"},
                                                     {"Monthly 2 [M2]", "monthly2"},
                                                     {"Yearly 1  [Y1]", "yearly1"},
                                                     {"Yearly 2  [Y2]", "yearly2"}}};

struct CodedName {
    std::uint8_t code;
    std::string_view name;
};
constexpr std::array<CodedName, 3> kPriorities = {{{16, "A"}, {32, "B"}, {48, "C"}}};
constexpr std::array<CodedName, 3> kCategories = {{{0, "Business"}, {1, "Personal"}, {2, "Free"}}};

// A code that is not listed gives an empty view; for example, priority 0 gives "".
std::string_view NameOfCode(std::span<const CodedName> table, std::uint8_t code) {
    for (const CodedName &entry : table)
        if (entry.code == code) return entry.name;
    return {};
}

}  // namespace

const ModeInfo &InfoOf(Mode mode) {
    return kModes[static_cast<std::size_t>(mode) - 1];
}

std::string_view LanguageName(int language) {
    return kLanguages[static_cast<std::size_t>(language)];
}

// Appends to out; a kind of 6 or more appends, for example, "Unknown [9]".
void AppendRepeatText(std::uint8_t repeatKind, std::string &out) {
    if (repeatKind < kRepeatKinds.size()) {
        out.append(kRepeatKinds[repeatKind].text);
        return;
    }
    out.append("Unknown [").append(std::to_string(repeatKind)).push_back(']');
}

std::string RepeatText(std::uint8_t repeatKind) {
    std::string text;
    AppendRepeatText(repeatKind, text);
    return text;
}

// An unknown kind gives an empty view rather than a placeholder text.
std::string_view RepeatKey(std::uint8_t repeatKind) {
    return repeatKind < kRepeatKinds.size() ? kRepeatKinds[repeatKind].key : std::string_view();
}

std::string_view PriorityName(std::uint8_t code) {
    return NameOfCode(kPriorities, code);
}

std::string_view CategoryName(std::uint8_t code) {
    return NameOfCode(kCategories, code);
}

// True for a text made only of separator bytes, and also for an empty text.
bool TextIsEmpty(std::string_view text) {
    return text.find_first_not_of(static_cast<char>(kFieldSeparator)) == std::string_view::npos;
}

// Only TextOnly modes can count as empty, so a Dated or Picture record never does. A TextOnly
// record with no texts counts as empty, because all_of over an empty range is true.
bool RecordIsEmpty(const Record &record) {
    if (InfoOf(record.mode).kind != RecordKind::TextOnly) return false;
    return std::all_of(record.texts.begin(), record.texts.end(),
                       [](const std::string &text) { return TextIsEmpty(text); });
}

// "Sketch.txt" is cut at its last '.', so sketch 3 gives "Sketch3.bmp".
std::string SketchPictureName(int sketchNumber) {
    const std::string_view textFile = InfoOf(Mode::Sketch).fileName;
    return std::string(textFile.substr(0, textFile.rfind('.'))) + std::to_string(sketchNumber) +
           ".bmp";
}

}  // namespace varnex
