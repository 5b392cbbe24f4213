// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The spreadsheet CSV form: every mode as an RFC 4180 file named like the
// line form's file with the extension ".csv": UTF-8 with a byte order mark,
// commas, CR LF, a header row naming the columns, every row as wide as the
// header. Dates are written 2024-03-05 and times 09:30, which spreadsheets
// read in every locale. Sketch pictures are written as BMP files beside them;
// memos go to single UTF-8 files when the job asks for single memos.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output_files.h"
#include "record_output.h"
#include "settings.h"
#include "varnex/records.h"

namespace varnex {

// The most columns a spreadsheet sheet has (and so a file of this form):
// texts beyond the last column are joined into it, one per line.
inline constexpr std::size_t kMostColumns = 16384;

// The texts of a record that its row shows: up to its last text that is not
// empty, at most kMostColumns.
std::size_t ShownTexts(const Record &record);

// How many text columns the file of an address mode (Business, Personal,
// Contacts) needs: the most texts a record of that file shows. Two bytes a
// Contacts register, however many a backup holds.
class TextColumnCounts {
public:
    std::size_t Of(Mode mode, int registerNumber) const;
    void Note(Mode mode, int registerNumber, std::size_t texts);

private:
    std::size_t business_ = 0, personal_ = 0;
    std::vector<std::uint16_t> contacts_;  // by register number - 1
};

// Counts the text columns of every address file, as an output of a job that
// writes nothing. It must walk the same modes as the job that writes the
// files, so that it finds the same registers.
class TextColumnCounter final : public RecordOutput {
public:
    // Only the address modes have counted columns.
    bool Takes(Mode mode) const override {
        return mode == Mode::Business || mode == Mode::Personal || mode == Mode::Contacts;
    }
    RecordVerdict Prepare(const Record &record) override;
    void Write() override {}
    const TextColumnCounts &Counts() const { return counts_; }

private:
    TextColumnCounts counts_;
};

// What a cell of a spreadsheet row holds: a text, or a date, time or amount
// that a workbook writes as a typed cell.
enum class CellKind { Text, Date, Time, Amount };

struct SpreadsheetCell {
    CellKind kind = CellKind::Text;
    // The cell as the CSV file writes it (a date as 2024-03-05, a time as
    // 09:30, an amount with the decimal separator asked for).
    std::string text;
    Date date;  // CellKind::Date
    Time time;  // CellKind::Time
};

// The header of the spreadsheet file that a record goes to: the mode's
// columns, or "Text 1", "Text 2", ... as many as textColumns holds for the
// file (at least as many as the record shows).
std::vector<std::string> SpreadsheetHeader(const Record &record,
                                           const TextColumnCounts &textColumns);

// A record's row in its spreadsheet file, made in row (whose cells' buffers
// are kept from row to row): line breaks in texts as lineBreak, the decimal
// point of an amount as decimalSeparator, a sketch's picture named pictureName.
void MakeSpreadsheetRow(const Record &record, char decimalSeparator, std::string_view lineBreak,
                        std::string_view pictureName, std::vector<SpreadsheetCell> &row);

// Appends one CSV field, quoted when it holds a comma, double quote, CR or LF
// (double quotes doubled).
void AppendCsvField(std::string_view field, std::string &out);

// Appends one CSV row: the fields, padded with empty fields to width, each
// written by AppendCsvField, ended by CR LF.
void AppendCsvRow(const std::vector<std::string> &fields, std::size_t width, std::string &out);

class CsvWriter final : public RecordOutput {
public:
    // outputs creates the files. Text modes get as many text columns as
    // textColumns holds for their file; memos are written as text files of
    // their own instead of Memo_<n>.csv when memos.single is set.
    CsvWriter(OutputFiles &outputs, char decimalSeparator, MemoFiles memos,
              TextColumnCounts textColumns);

    RecordVerdict Prepare(const Record &record) override;
    void Write() override;
    void EndRegister(Mode mode) override;
    void EndMode(Mode mode) override;
    void Flush() override { outputs_.Flush(); }
    bool AnyFailed() const override { return outputs_.AnyFailed(); }

private:
    OutputFiles &outputs_;
    char decimalSeparator_;
    MemoFiles memos_;
    TextColumnCounts textColumns_;
    std::string fileName_;  // the file the rows go to; empty before its first row
    std::string head_;      // what the file the rows go to begins with
    std::string pending_;   // what Write writes
    std::string pendingFile_;
    FormFileNames fileNames_{".csv"};
    int pendingRegister_ = 0;
    bool pendingMemoFile_ = false;
    std::size_t width_ = 0;  // the fields of the open file's header
    std::string pictureName_;
    std::vector<SpreadsheetCell> row_;  // the cells of the record's row, buffers kept
};

}  // namespace varnex
