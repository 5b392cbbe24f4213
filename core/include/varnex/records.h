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
//    file and every buffer have been released; once a sink has thrown, no sink
//    is called again.
//
// Like RunExport (varnex/export.h), this is written over the C interface: a
// Record is the caller's own copy of the C record view (varnex_record).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "varnex/api.h"
#include "varnex/export.h"
#include "varnex/varnex.h"

namespace varnex {
inline namespace v1 {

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
    int registerNumber = 0;        // 1-based among the registers of its mode
    std::int64_t recordIndex = 0;  // 1-based within its register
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
std::string Utf8FromWindows1252(std::string_view text);

// A message for display: messages carry file system paths (UTF-8) and the
// organizer's texts (Windows-1252) side by side, so every stretch of valid
// UTF-8 stays as it is and every other byte becomes its Windows-1252
// character in UTF-8. No byte is lost or shown as a replacement character.
std::string Utf8ForDisplay(std::string_view message);

struct ReadRequest {
    std::string backupFilePath;
    std::uint32_t modeMask = VARNEX_MODE_ALL;
};

using RecordSink = std::function<void(const Record &record)>;

// Reads the records of the selected modes. The outcome is that of a conversion
// of the same modes; outputFailed is always false.
ExportOutcome ReadRecords(const ReadRequest &request, const RecordSink &records,
                          const MessageSink &messages);

// ----- Written over the C interface -----

namespace detail {

using TextConversion = std::size_t (*)(const char *, std::size_t, char *, std::size_t);

VARNEX_INLINE std::string Converted(TextConversion convert, std::string_view text) {
    // No byte grows to more than three.
    std::string out(text.size() * 3, '\0');
    const std::size_t size = convert(text.data(), text.size(), out.data(), out.size());
    if (size > out.size()) {
        out.resize(size);
        convert(text.data(), text.size(), out.data(), out.size());
    }
    out.resize(size);
    return out;
}

VARNEX_INLINE std::string StringOf(varnex_text text) {
    return text.size == 0 ? std::string() : std::string(text.data, text.size);
}

VARNEX_INLINE std::optional<Date> DateOf(const varnex_record *record, varnex_date_field field) {
    varnex_date date{};
    if (!varnex_record_date(record, field, &date)) return std::nullopt;
    return Date{date.year, date.month, date.day, date.valid != 0};
}

VARNEX_INLINE std::optional<Time> TimeOf(const varnex_record *record, varnex_time_field field) {
    varnex_time time{};
    if (!varnex_record_time(record, field, &time)) return std::nullopt;
    return Time{time.hour, time.minute, time.valid != 0};
}

VARNEX_INLINE std::optional<std::uint8_t> ByteOf(const varnex_record *record,
                                                 varnex_number_field field) {
    std::int32_t value = 0;
    if (!varnex_record_number(record, field, &value)) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

VARNEX_INLINE std::optional<std::string> StringOf(const varnex_record *record,
                                                  varnex_string_field field) {
    varnex_text text{};
    if (!varnex_record_string(record, field, VARNEX_AS_STORED, &text)) return std::nullopt;
    return StringOf(text);
}

// The caller's copy of a record view.
VARNEX_INLINE Record RecordOf(const varnex_record *view) {
    Record record;
    record.mode = static_cast<Mode>(varnex_record_mode(view));
    record.registerNumber = varnex_record_register(view);
    record.recordIndex = varnex_record_index(view);
    record.language = static_cast<Language>(varnex_record_language(view));
    record.date = DateOf(view, VARNEX_FIELD_DATE);
    record.endDate = DateOf(view, VARNEX_FIELD_END_DATE);
    record.startTime = TimeOf(view, VARNEX_FIELD_START_TIME);
    record.endTime = TimeOf(view, VARNEX_FIELD_END_TIME);
    record.alarmTime = TimeOf(view, VARNEX_FIELD_ALARM_TIME);
    record.timeShape = ByteOf(view, VARNEX_FIELD_TIME_SHAPE);
    record.repeatKind = ByteOf(view, VARNEX_FIELD_REPEAT_KIND);
    if (const auto done = ByteOf(view, VARNEX_FIELD_DONE)) record.done = *done != 0;
    record.doneDate = DateOf(view, VARNEX_FIELD_DONE_DATE);
    record.priority = ByteOf(view, VARNEX_FIELD_PRIORITY);
    record.category = ByteOf(view, VARNEX_FIELD_CATEGORY);
    record.dueDate = DateOf(view, VARNEX_FIELD_DUE_DATE);
    record.dueTime = TimeOf(view, VARNEX_FIELD_DUE_TIME);
    record.amount = StringOf(view, VARNEX_FIELD_AMOUNT);
    record.expense1 = StringOf(view, VARNEX_FIELD_EXPENSE1);
    record.expense2 = StringOf(view, VARNEX_FIELD_EXPENSE2);
    const varnex_text picture = varnex_record_picture(view);
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(picture.data);
    if (picture.size != 0) record.picture.assign(bytes, bytes + picture.size);
    std::int32_t sketchNumber = 0;
    if (varnex_record_number(view, VARNEX_FIELD_SKETCH_NUMBER, &sketchNumber))
        record.sketchNumber = sketchNumber;
    const std::size_t texts = varnex_record_text_count(view);
    record.texts.reserve(texts);
    for (std::size_t index = 0; index < texts; ++index)
        record.texts.push_back(StringOf(varnex_record_text(view, index, VARNEX_AS_STORED)));
    return record;
}

struct RecordCallbacks : Callbacks {
    const RecordSink *records = nullptr;

    static int OnRecord(const varnex_record *view, void *context) {
        auto &self = static_cast<RecordCallbacks &>(Of(context));
        return self.Guarded([&] {
            if (*self.records) (*self.records)(RecordOf(view));
        });
    }
};

}  // namespace detail

VARNEX_INLINE std::string Utf8FromWindows1252(std::string_view text) {
    return detail::Converted(varnex_utf8_from_windows1252, text);
}

VARNEX_INLINE std::string Utf8ForDisplay(std::string_view message) {
    return detail::Converted(varnex_utf8_for_display, message);
}

VARNEX_INLINE ExportOutcome ReadRecords(const ReadRequest &request, const RecordSink &records,
                                        const MessageSink &messages) {
    detail::RecordCallbacks callbacks;
    callbacks.messages = &messages;
    callbacks.records = &records;
    varnex_request call;
    varnex_request_init(&call);
    call.backup_path = request.backupFilePath.c_str();
    call.modes = request.modeMask & VARNEX_MODE_ALL;  // further bits are not modes
    call.on_message = detail::Callbacks::OnMessage;
    call.on_record = detail::RecordCallbacks::OnRecord;
    // The RecordCallbacks object is passed as its Callbacks base.
    call.context = static_cast<detail::Callbacks *>(&callbacks);
    varnex_outcome outcome;
    varnex_outcome_init(&outcome);
    const varnex_status status = varnex_read_records(&call, &outcome);
    return detail::OutcomeOf(status, outcome, callbacks);
}

}  // namespace v1
}  // namespace varnex
