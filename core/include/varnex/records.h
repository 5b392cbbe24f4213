// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Varnex decoder core, record-level entry.
//
// ReadRecords runs the same register search and record walk as an export job
// (RunExport), but instead of writing files it hands every decoded record to
// the caller as a value. It writes no file and never ends the process.
//
// Contract:
//  - the backup file is only read, never changed; nothing is read outside the
//    bytes actually read from it, whatever it holds;
//  - the messages are those of a conversion of the same modes ("Memo1: 3
//    record(s) converted.", "Error: Memo2: Record length is zero", "Done.",
//    ...), delivered through the message sink synchronously, in order, on the
//    caller's thread, interleaved with the records in the order both arise;
//  - a record is handed over only when it was decoded whole; a record that
//    ends its register's walk (an empty one, or one that runs past the end of
//    the file) is not handed over;
//  - the Record passed to the record sink is valid only during the call; copy
//    what is needed beyond it;
//  - exceptions thrown by either sink pass out of ReadRecords after the backup
//    file and every buffer have been released.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "varnex/api.h"
#include "varnex/export.h"

namespace varnex {

// The nine data kinds, numbered in the core's own order (the order of the
// visit). The users' numbering of the front ends swaps Todo and Reminder.
enum class Mode : std::uint8_t {
    Schedule = 1,
    Reminder,
    Todo,
    Business,
    Personal,
    Contacts,
    Memo,
    Sketch,
    Expense
};

// The language of a register's signature, in the order of the search.
enum class Language : std::uint8_t { English, Italian, German, French, Spanish };

// A date as the record stores it. An invalid stored date (valid false) holds
// the fallback 1 January 1980.
struct Date {
    int year = 1980, month = 1, day = 1;
    bool valid = true;
};

// A time of day (no seconds are stored). An invalid stored time (valid false)
// holds the fallback midnight.
struct Time {
    int hour = 0, minute = 0;
    bool valid = true;
};

// One decoded record. Values that the record's mode does not have, or that its
// codes do not show (the line form's empty columns), are absent.
struct Record {
    Mode mode = Mode::Schedule;
    int registerNumber = 0;  // 1-based among the registers of its mode
    long recordIndex = 0;    // 1-based within its register
    Language language = Language::English;

    // Schedule and Reminder: date (always), endDate (Schedule), startTime,
    // endTime, alarmTime as the time-shape code shows them; the code itself.
    // Todo: date is the to-do date. Expense: the expense's date.
    std::optional<Date> date, endDate;
    std::optional<Time> startTime, endTime, alarmTime;
    std::optional<std::uint8_t> timeShape;
    std::optional<std::uint8_t> repeatKind;  // Reminder: 0 daily ... 5 yearly 2

    // Todo: done always; doneDate only when done; priority (16 A, 32 B, 48 C)
    // and category (0 Business, 1 Personal, 2 Free) only for those codes;
    // dueDate and dueTime only when the record's date-and-time code shows them.
    std::optional<bool> done;
    std::optional<Date> doneDate;
    std::optional<std::uint8_t> priority, category;
    std::optional<Date> dueDate;
    std::optional<Time> dueTime;

    // Expense: the amount text without a last "." ("." stays the decimal
    // point) and the two expense texts, Windows-1252 as stored.
    std::optional<std::string> amount, expense1, expense2;

    // Sketch: the BMP picture's bytes, and the sketch's number in the job
    // (1, 2, ... across all Sketch registers); 0 for other modes.
    std::vector<std::uint8_t> picture;
    int sketchNumber = 0;

    // The record's texts in order, Windows-1252 bytes as stored.
    std::vector<std::string> texts;
};

// The UTF-8 form of a Windows-1252 text; the five byte values Windows-1252
// leaves undefined become the code points of the same value.
VARNEX_API std::string Utf8FromWindows1252(std::string_view text);

// A message for display: messages carry file system paths (UTF-8) and the
// organizer's texts (Windows-1252) side by side, so every stretch of valid
// UTF-8 stays as it is and every other byte becomes its Windows-1252
// character in UTF-8. No byte is lost or shown as a replacement character.
VARNEX_API std::string Utf8ForDisplay(std::string_view message);

struct ReadRequest {
    std::string backupFilePath;
    std::uint32_t modeMask = VARNEX_MODE_ALL;
};

using RecordSink = std::function<void(const Record &record)>;

// Reads the records of the selected modes. The outcome is that of a conversion
// of the same modes; outputFailed is always false.
VARNEX_API ExportOutcome ReadRecords(const ReadRequest &request, const RecordSink &records,
                                     const MessageSink &messages);

// Appends the JSON Lines form of a record to out: one JSON object in UTF-8,
// ended by "\n" (the form of "varnexcl --json").
VARNEX_API void AppendJsonLine(const Record &record, std::string &out);

}  // namespace varnex
