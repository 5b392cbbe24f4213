// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "csv_writer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "iso_dates.h"
#include "modes.h"
#include "portable_text.h"
#include "text_encoding.h"

namespace varnex {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kExtension = ".csv";

// The columns of the modes with fixed columns, in order; the text modes have
// "Text 1", "Text 2", ... instead.
constexpr std::array<std::string_view, 6> kScheduleColumns = {
    "Date", "End date", "Start time", "End time", "Alarm time", "Text"};
constexpr std::array<std::string_view, 6> kReminderColumns = {
    "Date", "Start time", "End time", "Alarm time", "Repeat", "Text"};
constexpr std::array<std::string_view, 8> kTodoColumns = {
    "Done", "Done date", "Priority", "Category", "Date", "Due date", "Due time", "Text"};
constexpr std::array<std::string_view, 5> kExpenseColumns = {"Date", "Amount", "Expense 1",
                                                             "Expense 2", "Text"};
constexpr std::array<std::string_view, 2> kSketchColumns = {"Text", "Picture"};

constexpr std::string_view kDone = "Yes", kNotDone = "No";

template <std::size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N> &columns) {
    return {columns.begin(), columns.end()};
}

bool NeedsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text of the organizer's as a cell that no spreadsheet takes for a
// formula: one that begins with "=" or "@", or with "+" or "-" and then not a
// number, gets the leading apostrophe that marks a cell as text ("+49 221
// 1234" and "-5" stay as they are).
std::string TextCell(std::string text) {
    if (text.empty()) return text;
    const char first = text[0];
    const bool sign = first == '+' || first == '-';
    const bool number = sign && text.size() > 1 && (IsDigit(text[1]) || text[1] == '.');
    if (first == '=' || first == '@' || (sign && text.size() > 1 && !number))
        text.insert(text.begin(), '\'');
    return text;
}

// The amount with its decimal point as the regional decimal separator.
std::string AmountField(const std::string &amount, char decimalSeparator,
                        std::string_view lineBreak) {
    std::string regional = amount;
    const std::size_t point = regional.find('.');
    if (point != std::string::npos) regional[point] = decimalSeparator;
    return PortableText(regional, lineBreak);
}

}  // namespace

std::size_t ShownTexts(const Record &record) {
    std::size_t shown = record.texts.size();
    while (shown > 0 && TextIsEmpty(record.texts[shown - 1])) --shown;
    return std::min(shown, kMostColumns);
}

std::size_t TextColumnCounts::Of(Mode mode, int registerNumber) const {
    switch (mode) {
        case Mode::Business:
            return business_;
        case Mode::Personal:
            return personal_;
        case Mode::Contacts: {
            const auto index = static_cast<std::size_t>(registerNumber - 1);
            return index < contacts_.size() ? contacts_[index] : 0;
        }
        default:
            return 0;
    }
}

void TextColumnCounts::Note(Mode mode, int registerNumber, std::size_t texts) {
    switch (mode) {
        case Mode::Business:
            business_ = std::max(business_, texts);
            return;
        case Mode::Personal:
            personal_ = std::max(personal_, texts);
            return;
        case Mode::Contacts: {
            const auto index = static_cast<std::size_t>(registerNumber - 1);
            if (index >= contacts_.size()) contacts_.resize(index + 1);
            contacts_[index] =
                static_cast<std::uint16_t>(std::max<std::size_t>(contacts_[index], texts));
            return;
        }
        default:
            return;
    }
}

RecordVerdict TextColumnCounter::Prepare(const Record &record) {
    counts_.Note(record.mode, record.registerNumber, ShownTexts(record));
    return {};
}

void AppendCsvRow(const std::vector<std::string> &fields, std::size_t width, std::string &out) {
    for (std::size_t i = 0; i < std::max(width, fields.size()); ++i) {
        if (i > 0) out.push_back(',');
        if (i >= fields.size()) continue;
        const std::string &field = fields[i];
        if (!NeedsQuotes(field)) {
            out.append(field);
            continue;
        }
        out.push_back('"');
        for (const char c : field) {
            if (c == '"') out.push_back('"');
            out.push_back(c);
        }
        out.push_back('"');
    }
    out.append(kCrLf);
}

CsvWriter::CsvWriter(OutputFiles &outputs, char decimalSeparator, MemoFiles memos,
                     TextColumnCounts textColumns)
    : outputs_(outputs),
      decimalSeparator_(decimalSeparator),
      memos_(memos),
      textColumns_(std::move(textColumns)) {}

std::vector<std::string> SpreadsheetHeader(const Record &record,
                                           const TextColumnCounts &textColumns) {
    switch (record.mode) {
        case Mode::Schedule:
            return Names(kScheduleColumns);
        case Mode::Reminder:
            return Names(kReminderColumns);
        case Mode::Todo:
            return Names(kTodoColumns);
        case Mode::Expense:
            return Names(kExpenseColumns);
        case Mode::Sketch:
            return Names(kSketchColumns);
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
        case Mode::Memo:
            break;
    }
    const std::size_t width =
        std::max(ShownTexts(record), textColumns.Of(record.mode, record.registerNumber));
    std::vector<std::string> header;
    for (std::size_t column = 1; column <= width; ++column)
        header.push_back("Text " + std::to_string(column));
    return header;
}

std::vector<SpreadsheetCell> SpreadsheetRow(const Record &record, char decimalSeparator,
                                            std::string_view lineBreak,
                                            const std::string &pictureName) {
    const auto text = [](std::string value) {
        return SpreadsheetCell{CellKind::Text, std::move(value), {}, {}};
    };
    const auto date = [](const std::optional<Date> &value) {
        return value ? SpreadsheetCell{CellKind::Date, IsoDate(*value), *value, {}}
                     : SpreadsheetCell{};
    };
    const auto time = [](const std::optional<Time> &value) {
        return value ? SpreadsheetCell{CellKind::Time, IsoTime(*value), {}, *value}
                     : SpreadsheetCell{};
    };
    const std::string joined = JoinedTexts(record, lineBreak);
    switch (record.mode) {
        case Mode::Schedule:
            return {date(record.date),    date(record.endDate),   time(record.startTime),
                    time(record.endTime), time(record.alarmTime), text(joined)};
        case Mode::Reminder:
            return {date(record.date),
                    time(record.startTime),
                    time(record.endTime),
                    time(record.alarmTime),
                    text(RepeatText(*record.repeatKind)),
                    text(joined)};
        case Mode::Todo:
            return {text(std::string(*record.done ? kDone : kNotDone)),
                    date(record.doneDate),
                    text(record.priority ? std::string(PriorityName(*record.priority)) : ""),
                    text(record.category ? std::string(CategoryName(*record.category)) : ""),
                    date(record.date),
                    date(record.dueDate),
                    time(record.dueTime),
                    text(joined)};
        case Mode::Expense:
            return {date(record.date),
                    {CellKind::Amount,
                     AmountField(*record.amount, decimalSeparator, lineBreak),
                     {},
                     {}},
                    text(PortableText(*record.expense1, lineBreak)),
                    text(PortableText(*record.expense2, lineBreak)),
                    text(joined)};
        case Mode::Sketch:
            return {text(joined), text(pictureName)};
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
        case Mode::Memo:
            break;
    }
    // The texts a row shows; those beyond the last column go into it, one
    // per line, so that nothing is dropped.
    std::vector<SpreadsheetCell> texts;
    const std::size_t shown = ShownTexts(record);
    for (std::size_t i = 0; i < shown; ++i)
        texts.push_back(text(PortableText(record.texts[i], lineBreak)));
    for (std::size_t i = shown; i < record.texts.size(); ++i)
        if (!TextIsEmpty(record.texts[i]))
            texts.back().text.append(lineBreak).append(PortableText(record.texts[i], lineBreak));
    return texts;
}

std::vector<std::string> CsvWriter::Fields(const Record &record) const {
    std::vector<std::string> fields;
    for (SpreadsheetCell &cell : SpreadsheetRow(record, decimalSeparator_, kCrLf, pictureName_))
        fields.push_back(TextCell(std::move(cell.text)));
    return fields;
}

RecordVerdict CsvWriter::Prepare(const Record &record) {
    pending_.clear();
    if (record.mode == Mode::Sketch) {
        pictureName_ = SketchPictureName(record.sketchNumber);
        outputs_.WritePicture(record.sketchNumber, record.picture);
    }
    pendingRegister_ = record.registerNumber;
    pendingMemoFile_ = record.mode == Mode::Memo && memos_.single;
    if (pendingMemoFile_) {
        pending_ = MemoFileText(record);
        return {};
    }
    pendingFile_ = FormFileName(record.mode, record.registerNumber, kExtension);
    if (pendingFile_ != fileName_) {
        // Spreadsheet programs recognise UTF-8 only by its byte order mark.
        // The head goes with every row of the file, so that a file made after
        // an earlier failure begins with it too.
        head_.assign(kUtf8ByteOrderMark);
        const std::vector<std::string> header = SpreadsheetHeader(record, textColumns_);
        AppendCsvRow(header, 0, head_);
        width_ = header.size();
    }
    AppendCsvRow(Fields(record), width_, pending_);
    return {};
}

void CsvWriter::Write() {
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t *>(pending_.data()), pending_.size());
    if (pendingMemoFile_) {
        outputs_.WriteMemoFile(
            pendingRegister_,
            {MemoFileName(bytes, memos_.tarvicExtensions), TextEncoding::Utf8, NameRule::Exact},
            bytes);
        return;
    }
    fileName_ = pendingFile_;
    outputs_.WriteToFile(fileName_, head_, bytes);
}

void CsvWriter::EndRegister(Mode mode) {
    if (InfoOf(mode).filePerRegister) EndMode(mode);
    outputs_.EndRegister();
}

void CsvWriter::EndMode(Mode) {
    outputs_.CloseOutputFile();
    fileName_.clear();
}

}  // namespace varnex
