// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "line_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "regional.h"
#include "text_encoding.h"

namespace varnex {
namespace {

// A line is encoded straight into an output file's buffer, which takes pieces
// of up to its own size.
static_assert(kRecordBufferSize <= kOutputBufferSize);

// Peltora CSV gives reminders four empty columns behind the repeat text.
constexpr std::size_t kPeltoraReminderColumns = 4;

// Where a record's prefix of columns goes: nowhere, in front of the texts, or behind them.
enum class PrefixPlace { None, InFront, Behind };

// Dated kinds take the prefix in front.
PrefixPlace PrefixPlaceOf(Mode mode) {
    switch (InfoOf(mode).kind) {
        case RecordKind::TextOnly:
            return PrefixPlace::None;
        case RecordKind::Picture:
            return PrefixPlace::Behind;
        case RecordKind::Dated:
            break;
    }
    return PrefixPlace::InFront;
}

}  // namespace

// line_ keeps kLinePrefixLimit bytes ahead of the room for texts, so a prefix can later be written
// in front of them without moving the texts. encoded_ is sized for one encoded record.
LineWriter::LineWriter(const LineSettings &settings, const RegionalSettings &regional,
                       OutputFiles &outputs)
    : regional_(regional),
      datePattern_(regional.shortDatePattern, regional.userLocaleFormats, settings.texts),
      timePattern_(regional.longTimePattern, regional.userLocaleFormats, settings.texts),
      utf8_(settings.texts == TextEncoding::Utf8),
      outputs_(outputs),
      form_(settings.form),
      line_(kLinePrefixLimit + kLineLimit),
      encoded_(kRecordBufferSize) {}

RecordVerdict LineWriter::Prepare(const Record &record) {
    mode_ = record.mode;
    registerNumber_ = record.registerNumber;
    // The picture is written during Prepare. picturePath_ must be set here because BuildPrefix
    // puts it into the line.
    if (record.mode == Mode::Sketch) {
        picturePath_ = outputs_.SketchPicturePath(record.sketchNumber);
        outputs_.WritePicture(record.sketchNumber, record.picture);
    }
    lineStart_ = kLinePrefixLimit;
    lineLength_ = 0;
    lineCut_ = false;
    // Each text is followed by a separator, so an empty text still keeps its column. The
    // separators left at the end are stripped below.
    for (const std::string &text : record.texts) {
        AppendText(text);
        AppendSeparator();
    }
    BuildPrefix(record);
    switch (PrefixPlaceOf(record.mode)) {
        case PrefixPlace::InFront:
            PlacePrefixInFront();
            break;
        case PrefixPlace::Behind:
            AppendClipped(reinterpret_cast<const std::uint8_t *>(prefix_.data()), prefix_.size());
            break;
        case PrefixPlace::None:
            break;
    }
    while (lineLength_ > 0 && LineStart()[lineLength_ - 1u] == kFieldSeparator) --lineLength_;
    // The verdict tells whether anything was cut at the limit.
    return {lineCut_};
}

void LineWriter::Write() {
    // The line is encoded straight into the space outputs_ provides for this mode and register, at
    // most kRecordBufferSize bytes.
    outputs_.WriteEncodedLine(
        mode_, registerNumber_, kRecordBufferSize,
        [this](std::uint8_t *out) { return EncodeLineInto(form_, LineStart(), lineLength_, out); },
        encoded_);
}

void LineWriter::EndRegister(Mode mode) {
    // Modes with a file per register close that file at the end of each register. The others keep
    // it open until EndMode.
    if (InfoOf(mode).filePerRegister) outputs_.CloseOutputFile();
    outputs_.EndRegister();
}

void LineWriter::EndMode(Mode) {
    outputs_.CloseOutputFile();
}

void LineWriter::Flush() {
    outputs_.Flush();
}

bool LineWriter::AnyFailed() const {
    return outputs_.AnyFailed();
}

void LineWriter::AppendClipped(const std::uint8_t *bytes, std::size_t count) {
    // Copies only what fits below kLineLimit and marks the line cut when any byte is left out.
    // With 65490 bytes in the line and 20 to add, 10 are copied.
    const std::size_t room = kLineLimit - lineLength_;
    const std::size_t taken = std::min(count, room);
    std::memcpy(TextsStart() + lineLength_, bytes, taken);
    lineLength_ = static_cast<std::uint16_t>(lineLength_ + taken);
    if (taken < count) lineCut_ = true;
}

void LineWriter::AppendText(const std::string &text) {
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(text.data());
    if (!utf8_) {
        AppendClipped(bytes, text.size());
        return;
    }
    bool complete = true;
    // CopyAsUtf8 is given the room that is left, and it clears complete when the text did not fit.
    lineLength_ = static_cast<std::uint16_t>(
        lineLength_ + CopyAsUtf8(bytes, text.size(), TextsStart() + lineLength_,
                                 kLineLimit - lineLength_, complete));
    if (!complete) lineCut_ = true;
}

void LineWriter::PlacePrefixInFront() {
    const std::size_t prefixLength = prefix_.size();
    const std::size_t total = lineLength_ + prefixLength;
    // Texts and prefix together are held to kLineLimit by dropping bytes from the end of the
    // texts. A 30-byte prefix before 65490 bytes of texts keeps 65500 bytes and marks the line
    // cut.
    const std::size_t kept = std::min<std::size_t>(total, kLineLimit);
    if (total > kLineLimit) lineCut_ = true;
    // BuildPrefix keeps the prefix within kLinePrefixLimit, so lineStart_ cannot go below the
    // start of line_, and the prefix ends exactly where the texts begin.
    lineStart_ = kLinePrefixLimit - prefixLength;
    std::memcpy(line_.data() + lineStart_, prefix_.data(), prefixLength);
    lineLength_ = static_cast<std::uint16_t>(kept);
}

// --- the line prefix ----------------------------------------------------------

void LineWriter::AppendDateField(const Date &date) {
    datePattern_.AppendDate(date, prefix_);
    EndFields(1);
}

// An empty column when the time is not shown.
void LineWriter::AppendTimeField(const std::optional<Time> &time) {
    // An absent time still gives an empty column, so the columns after it keep their places.
    if (time) timePattern_.AppendTime(*time, prefix_);
    EndFields(1);
}

// A text of the organizer's own, or a byte the line adds to them: written as
// UTF-8 when the job asks for it.
void LineWriter::AppendOrganizerText(std::string_view text) {
    if (utf8_)
        AppendAsUtf8(text, prefix_);
    else
        prefix_.append(text);
}

void LineWriter::AppendOrganizerField(std::string_view text) {
    AppendOrganizerText(text);
    EndFields(1);
}

// The amount with its decimal point as the regional decimal separator.
void LineWriter::AppendAmountField(std::string_view amount) {
    // Only the first "." is replaced. With "," as the decimal separator, "12.50" is written as
    // "12", ",", "50" and then the column ends. An amount without "." is written whole.
    const std::size_t point = amount.find('.');
    if (point == std::string_view::npos) {
        AppendOrganizerField(amount);
        return;
    }
    AppendOrganizerText(amount.substr(0, point));
    AppendOrganizerText(std::string_view(&regional_.decimalSeparator, 1));
    AppendOrganizerField(amount.substr(point + 1));
}

void LineWriter::AppendNameField(std::string_view text) {
    // Appended as it is, with no UTF-8 conversion even when the job asks for UTF-8.
    prefix_.append(text);
    EndFields(1);
}

void LineWriter::BuildScheduleOrReminderPrefix(const Record &record) {
    AppendDateField(*record.date);
    // The end date, when there is one, fills the column after the date. Otherwise that column
    // stays empty.
    if (record.endDate) datePattern_.AppendDate(*record.endDate, prefix_);
    EndFields(1);
    AppendTimeField(record.startTime);
    AppendTimeField(record.endTime);
    AppendTimeField(record.alarmTime);
    if (record.mode == Mode::Reminder) {
        AppendRepeatText(*record.repeatKind, prefix_);
        EndFields(1);
        // In Peltora CSV a reminder gets four more empty columns after its repeat text.
        if (form_ == OutputForm::PeltoraCsv) EndFields(kPeltoraReminderColumns);
    }
}

void LineWriter::BuildTodoPrefix(const Record &record) {
    // A done task has the done mark and its date. An open one has two empty columns in their
    // place.
    if (record.doneDate) {
        AppendOrganizerField(std::string_view(&kDoneMark, 1));
        AppendDateField(*record.doneDate);
    } else {
        EndFields(2);
    }
    // Priority and category each take a column only when they are present.
    if (record.priority) AppendNameField(PriorityName(*record.priority));
    if (record.category) AppendNameField(CategoryName(*record.category));
    AppendDateField(*record.date);
    if (record.dueDate) {
        AppendDateField(*record.dueDate);
        AppendTimeField(record.dueTime);
    } else {
        EndFields(2);
    }
}

void LineWriter::BuildExpensePrefix(const Record &record) {
    // The second expense text is written before the first.
    AppendDateField(*record.date);
    AppendAmountField(*record.amount);
    AppendOrganizerField(*record.expense2);
    AppendOrganizerField(*record.expense1);
}

void LineWriter::BuildPrefix(const Record &record) {
    // The prefix is rebuilt for every record. The text-only modes leave it empty.
    prefix_.clear();
    switch (record.mode) {
        case Mode::Schedule:
        case Mode::Reminder:
            BuildScheduleOrReminderPrefix(record);
            break;
        case Mode::Todo:
            BuildTodoPrefix(record);
            break;
        case Mode::Expense:
            BuildExpensePrefix(record);
            break;
        case Mode::Sketch:
            AppendNameField(picturePath_);
            break;
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
        case Mode::Memo:
            break;
    }
    // Cutting the whole prefix once gives what cutting after every extension gives.
    if (prefix_.size() > kLinePrefixLimit) prefix_.resize(kLinePrefixLimit);
}

}  // namespace varnex
