// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "csv_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "eight_bytes.h"
#include "iso_dates.h"
#include "modes.h"
#include "portable_text.h"
#include "text_encoding.h"

namespace varnex {
namespace {

// Every row ends with CR LF: the header in AppendCsvRow and each record's row in Prepare.
// MakeSpreadsheetRow also gets it as the line break for texts, so a break inside a cell is CR LF
// too, and NeedsQuotes then quotes that cell.
constexpr std::string_view kCrLf = "\r\n";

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

// Copies the column names into owned strings, since SpreadsheetHeader returns a vector of strings
// that AppendCsvRow and the header width use.
template <std::size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N> &columns) {
    return {columns.begin(), columns.end()};
}

bool IsQuoted(char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// Whether any of eight bytes makes a field quoted.
bool AnyQuoted(std::uint64_t eight) {
    using namespace eight_bytes;
    return (Equal(eight, ',') | Equal(eight, '"') | Equal(eight, '\r') | Equal(eight, '\n')) != 0;
}

// Loads eight bytes at a time into a 64-bit word by memcpy, which needs no alignment, and tests
// all four quoting characters in it at once; the last zero to seven bytes are checked one by one.
// A 19-byte field is tested as bytes 0-7 and 8-15, then 16, 17 and 18. An empty field needs no
// quotes.
bool NeedsQuotes(std::string_view field) {
    std::size_t at = 0;
    for (; at + 8 <= field.size(); at += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, field.data() + at, 8);
        if (AnyQuoted(eight)) return true;
    }
    for (; at < field.size(); ++at)
        if (IsQuoted(field[at])) return true;
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text of the organizer's as a cell that no spreadsheet takes for a
// formula: one that begins with "=" or "@", or with "+" or "-" and then not a
// number, needs the leading apostrophe that marks a cell as text ("+49 221
// 1234" and "-5" stay as they are).
bool NeedsTextMark(std::string_view text) {
    if (text.empty()) return false;
    const char first = text[0];
    const bool sign = first == '+' || first == '-';
    const bool number = sign && text.size() > 1 && (IsDigit(text[1]) || text[1] == '.');
    // "=A1" and "@x" are marked. "-x" is marked, but "-5" and "-.5" are not. A lone "+" or "-" is
    // not marked either, because one character cannot start a formula.
    return first == '=' || first == '@' || (sign && text.size() > 1 && !number);
}

// The amount with its decimal point as the regional decimal separator.
void AppendAmount(const std::string &amount, char decimalSeparator, std::string_view lineBreak,
                  std::string &out) {
    // Only the first '.' is replaced: "12.50" with ',' becomes "12,50". An amount without a point
    // is written unchanged.
    std::string regional = amount;
    const std::size_t point = regional.find('.');
    if (point != std::string::npos) regional[point] = decimalSeparator;
    AppendPortableText(regional, lineBreak, out);
}

}  // namespace

// Trailing empty texts are dropped: texts a, "", b, "", "" show 3, and a record whose texts are
// all empty shows 0.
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
            // A register number below 1 wraps to a huge index and so counts 0 columns.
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
            // Register n is kept at index n-1, and the vector grows with zero counts for registers
            // not yet seen: noting register 3 first makes three entries, the first two 0.
            const auto index = static_cast<std::size_t>(registerNumber - 1);
            if (index >= contacts_.size()) contacts_.resize(index + 1);
            // The narrowing to two bytes holds, because ShownTexts caps each count at
            // kMostColumns, 16384.
            contacts_[index] =
                static_cast<std::uint16_t>(std::max<std::size_t>(contacts_[index], texts));
            return;
        }
        default:
            return;
    }
}

// Only notes the record's shown texts; nothing is written, and the default verdict is returned.
RecordVerdict TextColumnCounter::Prepare(const Record &record) {
    counts_.Note(record.mode, record.registerNumber, ShownTexts(record));
    return {};
}

// For the field a"b, the loop appends a" and then another quote, leaving b; then b and the closing
// quote follow, giving "a""b". A field without quoting characters is appended as it is.
void AppendCsvField(std::string_view field, std::string &out) {
    if (!NeedsQuotes(field)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    // Up to and with each double quote, then the quote once more.
    for (std::size_t quote = field.find('"'); quote != std::string_view::npos;
         quote = field.find('"')) {
        out.append(field.substr(0, quote + 1)).push_back('"');
        field.remove_prefix(quote + 1);
    }
    out.append(field).push_back('"');
}

// The row is as wide as the larger of width and the field count: fields {x} with width 3 give
// x,,CR LF, and width 0 writes just the fields.
void AppendCsvRow(const std::vector<std::string> &fields, std::size_t width, std::string &out) {
    for (std::size_t i = 0; i < std::max(width, fields.size()); ++i) {
        if (i > 0) out.push_back(',');
        if (i < fields.size()) AppendCsvField(fields[i], out);
    }
    out.append(kCrLf);
}

CsvWriter::CsvWriter(OutputFiles &outputs, char decimalSeparator, MemoFiles memos,
                     TextColumnCounts textColumns)
    : outputs_(outputs),
      decimalSeparator_(decimalSeparator),
      memos_(memos),
      textColumns_(std::move(textColumns)) {}

// The fixed-column modes return their names. The address and memo modes fall through to "Text n"
// columns, as many as the larger of the record's shown texts and the counted columns, so the row
// that starts the file always fits its header. Memo has no counted columns, so its width is the
// record's own.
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

namespace {

// The cells of a row, each made in the buffer the row's cell held before.
class RowCells {
public:
    // The destructor shrinks row to the cells this row made, so cells left over from a longer
    // earlier row are not seen as part of it.
    explicit RowCells(std::vector<SpreadsheetCell> &row) : row_(row) {}
    ~RowCells() { row_.resize(count_); }
    RowCells(const RowCells &) = delete;
    RowCells &operator=(const RowCells &) = delete;

    // A text cell, empty, to be written into.
    std::string &Text() { return Next(CellKind::Text).text; }
    void Text(std::string_view text) { Text().assign(text); }
    // An absent date or time still takes its column, as an empty text cell, so later cells stay
    // under their header names.
    void Value(const std::optional<Date> &value) {
        if (!value) {
            Text();
            return;
        }
        SpreadsheetCell &cell = Next(CellKind::Date);
        cell.text = IsoDate(*value);
        cell.date = *value;
    }
    void Value(const std::optional<Time> &value) {
        if (!value) {
            Text();
            return;
        }
        SpreadsheetCell &cell = Next(CellKind::Time);
        cell.text = IsoTime(*value);
        cell.time = *value;
    }
    std::string &Amount() { return Next(CellKind::Amount).text; }
    // Needs at least one cell made. MakeSpreadsheetRow calls it only for texts beyond the shown
    // ones, which can be non-empty only when kMostColumns cells were already made.
    std::string &Last() { return row_[count_ - 1].text; }

private:
    // A new cell is added only when the row has no earlier cell to reuse; a reused cell has its
    // kind set and its text, date and time reset.
    SpreadsheetCell &Next(CellKind kind) {
        if (count_ == row_.size()) row_.emplace_back();
        SpreadsheetCell &cell = row_[count_++];
        cell.kind = kind;
        cell.text.clear();
        cell.date = {};
        cell.time = {};
        return cell;
    }

    std::vector<SpreadsheetCell> &row_;
    std::size_t count_ = 0;
};

}  // namespace

// The record must hold the values the mode's cells dereference: a Reminder's repeatKind, a To-do's
// done, and an Expense's amount, expense1 and expense2. Each fixed-column mode fills its cells in
// the order of its header names and returns.
void MakeSpreadsheetRow(const Record &record, char decimalSeparator, std::string_view lineBreak,
                        std::string_view pictureName, std::vector<SpreadsheetCell> &row) {
    RowCells cells(row);
    switch (record.mode) {
        case Mode::Schedule:
            cells.Value(record.date);
            cells.Value(record.endDate);
            cells.Value(record.startTime);
            cells.Value(record.endTime);
            cells.Value(record.alarmTime);
            AppendJoinedTexts(record, lineBreak, cells.Text());
            return;
        case Mode::Reminder:
            cells.Value(record.date);
            cells.Value(record.startTime);
            cells.Value(record.endTime);
            cells.Value(record.alarmTime);
            cells.Text(RepeatText(*record.repeatKind));
            AppendJoinedTexts(record, lineBreak, cells.Text());
            return;
        case Mode::Todo:
            cells.Text(*record.done ? kDone : kNotDone);
            cells.Value(record.doneDate);
            cells.Text(record.priority ? PriorityName(*record.priority) : "");
            cells.Text(record.category ? CategoryName(*record.category) : "");
            cells.Value(record.date);
            cells.Value(record.dueDate);
            cells.Value(record.dueTime);
            AppendJoinedTexts(record, lineBreak, cells.Text());
            return;
        case Mode::Expense:
            cells.Value(record.date);
            AppendAmount(*record.amount, decimalSeparator, lineBreak, cells.Amount());
            AppendPortableText(*record.expense1, lineBreak, cells.Text());
            AppendPortableText(*record.expense2, lineBreak, cells.Text());
            AppendJoinedTexts(record, lineBreak, cells.Text());
            return;
        case Mode::Sketch:
            AppendJoinedTexts(record, lineBreak, cells.Text());
            cells.Text(pictureName);
            return;
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
        case Mode::Memo:
            break;
    }
    // The texts a row shows; those beyond the last column go into it, one
    // per line, so that nothing is dropped.
    const std::size_t shown = ShownTexts(record);
    for (std::size_t i = 0; i < shown; ++i)
        AppendPortableText(record.texts[i], lineBreak, cells.Text());
    for (std::size_t i = shown; i < record.texts.size(); ++i)
        if (!TextIsEmpty(record.texts[i])) {
            std::string &last = cells.Last();
            last.append(lineBreak);
            AppendPortableText(record.texts[i], lineBreak, last);
        }
}

// Writes nothing to the record's file: the row is built into pending_ for Write, although a
// sketch's picture is written here already. The head is rebuilt only when the record's file
// differs from the one Write last used, so it is rebuilt for the first row of each file.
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
    pendingFile_ = fileNames_.Of(record.mode, record.registerNumber);
    if (pendingFile_ != fileName_) {
        // Spreadsheet programs recognise UTF-8 only by its byte order mark.
        // The head goes with every row of the file, so that a file made after
        // an earlier failure begins with it too.
        head_.assign(kUtf8ByteOrderMark);
        const std::vector<std::string> header = SpreadsheetHeader(record, textColumns_);
        AppendCsvRow(header, 0, head_);
        width_ = header.size();
    }
    MakeSpreadsheetRow(record, decimalSeparator_, kCrLf, pictureName_, row_);
    // Rows shorter than the header are padded with empty fields to width_. Rows longer than the
    // header are written in full.
    for (std::size_t i = 0; i < std::max(width_, row_.size()); ++i) {
        if (i > 0) pending_.push_back(',');
        if (i >= row_.size()) continue;
        const std::string &text = row_[i].text;
        // The apostrophe goes in front before quoting, so it lands inside any quotes. An amount
        // such as "-5,00" starts with a sign and a digit and is left unmarked.
        if (NeedsTextMark(text)) {
            std::string marked = "'" + text;
            AppendCsvField(marked, pending_);
        } else {
            AppendCsvField(text, pending_);
        }
    }
    pending_.append(kCrLf);
    return {};
}

void CsvWriter::Write() {
    const std::span<const std::uint8_t> bytes(
        reinterpret_cast<const std::uint8_t *>(pending_.data()), pending_.size());
    // With single memos, the file's name is made from the memo's own bytes and must be used
    // exactly as made.
    if (pendingMemoFile_) {
        outputs_.WriteMemoFile(
            pendingRegister_,
            {MemoFileName(bytes, memos_.tarvicExtensions), TextEncoding::Utf8, NameRule::Exact},
            bytes);
        return;
    }
    // Remembering the file here, rather than in Prepare, makes the next Prepare compare against
    // the file actually written.
    fileName_ = pendingFile_;
    outputs_.WriteToFile(fileName_, head_, bytes);
}

void CsvWriter::EndRegister(Mode mode) {
    // Modes with a file per register close it here, so the next register's first record starts its
    // own file and header.
    if (InfoOf(mode).filePerRegister) EndMode(mode);
    outputs_.EndRegister();
}

void CsvWriter::EndMode(Mode) {
    // Clearing the name makes the next Prepare rebuild the head even if the mode comes back with
    // the same file name.
    outputs_.CloseOutputFile();
    fileName_.clear();
}

}  // namespace varnex
