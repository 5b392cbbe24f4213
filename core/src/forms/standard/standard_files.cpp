// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "standard_files.h"

#include "calendar_writer.h"
#include "card_writer.h"
#include "iso_dates.h"
#include "modes.h"
#include "portable_text.h"
#include "record_uid.h"

namespace varnex {
namespace {

constexpr std::string_view kCalendarExtension = ".ics";
constexpr std::string_view kCardExtension = ".vcf";

enum class Kind { Calendar, Card, Memo, Spreadsheet };

// Sketch and Expense leave the switch and fall through to Spreadsheet.
Kind KindOf(Mode mode) {
    switch (mode) {
        case Mode::Schedule:
        case Mode::Reminder:
        case Mode::Todo:
            return Kind::Calendar;
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
            return Kind::Card;
        case Mode::Memo:
            return Kind::Memo;
        case Mode::Sketch:
        case Mode::Expense:
            break;
    }
    return Kind::Spreadsheet;
}

std::span<const std::uint8_t> BytesOf(const std::string &text) {
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

}  // namespace

StandardFilesWriter::StandardFilesWriter(OutputFiles &outputs, char decimalSeparator,
                                         bool tarvicExtensions, std::int64_t backupTime)
    : outputs_(outputs),
      spreadsheet_(outputs, decimalSeparator, {true, tarvicExtensions}, {}),
      tarvicExtensions_(tarvicExtensions),
      backupStamp_(UtcStamp(backupTime)) {}

void StandardFilesWriter::PrepareEntry(const Record &record, std::string_view extension) {
    // The extension picks the file name table, but the entry type is chosen by the mode's kind;
    // entries are appended to pending_, which Prepare clears first.
    pendingFile_ = (extension == kCalendarExtension ? calendarNames_ : cardNames_)
                       .Of(record.mode, record.registerNumber);
    if (KindOf(record.mode) == Kind::Calendar)
        AppendCalendarEntry(record, RecordUid(record), backupStamp_, pending_);
    else
        AppendCard(record, RecordUid(record), backupStamp_, pending_);
}

RecordVerdict StandardFilesWriter::Prepare(const Record &record) {
    // Mode and register are kept because Write gets no record and must route to the same kind.
    // Spreadsheet records skip clearing pending_, as the CSV writer has its own buffer.
    mode_ = record.mode;
    registerNumber_ = record.registerNumber;
    const Kind kind = KindOf(record.mode);
    if (kind == Kind::Spreadsheet) return spreadsheet_.Prepare(record);
    pending_.clear();
    switch (kind) {
        case Kind::Calendar:
            PrepareEntry(record, kCalendarExtension);
            break;
        case Kind::Card:
            PrepareEntry(record, kCardExtension);
            break;
        case Kind::Memo:
            pending_ = MemoFileText(record);
            break;
        case Kind::Spreadsheet:
            break;
    }
    return {};
}

void StandardFilesWriter::Write() {
    switch (KindOf(mode_)) {
        case Kind::Spreadsheet:
            spreadsheet_.Write();
            return;
        case Kind::Memo:
            // Every memo gets a file: a name the file system refuses is made
            // one it takes.
            outputs_.WriteMemoFile(registerNumber_,
                                   {MemoFileName(BytesOf(pending_), tarvicExtensions_),
                                    TextEncoding::Utf8, NameRule::AlwaysMade},
                                   BytesOf(pending_));
            return;
        case Kind::Calendar:
        case Kind::Card:
            fileName_ = pendingFile_;
            // Calendar entries carry the calendar head for a new file to begin with; cards carry
            // none.
            outputs_.WriteToFile(
                fileName_, KindOf(mode_) == Kind::Calendar ? CalendarHead() : std::string_view(),
                BytesOf(pending_));
            return;
    }
}

void StandardFilesWriter::EndRegister(Mode mode) {
    if (KindOf(mode) == Kind::Spreadsheet) {
        spreadsheet_.EndRegister(mode);
        return;
    }
    if (InfoOf(mode).filePerRegister) EndMode(mode);
    outputs_.EndRegister();
}

void StandardFilesWriter::EndMode(Mode mode) {
    if (KindOf(mode) == Kind::Spreadsheet) {
        spreadsheet_.EndMode(mode);
        return;
    }
    // The tail is written into the open calendar file only when an entry was written, so a mode
    // with no entries gets no tail.
    if (KindOf(mode) == Kind::Calendar && !fileName_.empty()) {
        const std::string tail(CalendarTail());
        outputs_.WriteToOpenFile(fileName_, BytesOf(tail));
    }
    outputs_.CloseOutputFile();
    fileName_.clear();
}

}  // namespace varnex
