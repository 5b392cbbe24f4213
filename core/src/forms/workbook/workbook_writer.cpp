// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "workbook_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "classic_numbers.h"
#include "file_services.h"
#include "modes.h"

namespace varnex {
namespace {

// Column widths in characters: a little room beside the longest line, and no
// column wider than this however long its texts are.
constexpr double kWidestColumn = 60;
constexpr double kColumnMargin = 2;
// The most digits a double holds exactly; longer amounts stay texts.
constexpr std::size_t kMostAmountDigits = 15;
constexpr std::size_t kCopyPiece = std::size_t{64} * 1024;
// The longest text a cell holds (Excel's limit, which libxlsxwriter keeps in
// bytes of UTF-8).
constexpr std::size_t kMostCellBytes = 32767;

// Cuts a text to what a cell holds, never inside a character; true when it
// was cut.
bool CutToCell(std::string &text) {
    if (text.size() <= kMostCellBytes) return false;
    std::size_t end = kMostCellBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return true;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A date that a spreadsheet can hold as a date: a real calendar day from 1900
// (where Excel's dates begin) to 9999.
bool IsCalendarDate(const Date &date) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!date.valid || date.year < 1900 || date.year > 9999 || date.month < 1 || date.month > 12)
        return false;
    const int days = kDays[static_cast<std::size_t>(date.month - 1)] +
                     (date.month == 2 && IsLeapYear(date.year) ? 1 : 0);
    return date.day >= 1 && date.day <= days;
}

bool IsClockTime(const Time &time) {
    return time.valid && time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60;
}

// An amount written as a plain decimal number ("12.50", "-3", "0.5"): its
// value and its digits after the point. Anything else ("12,50", "1e3",
// "+4", ".5", "12.", a text) is no plain number.
struct PlainNumber {
    double value = 0;
    int decimals = 0;
};

std::optional<PlainNumber> ReadPlainNumber(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction)))
        return std::nullopt;
    if (whole.size() + fraction.size() > kMostAmountDigits) return std::nullopt;
    // At most 15 digits: the digits as a whole number and ten to the power of
    // the decimals are both exact doubles, so their one division gives the
    // correctly rounded value (the same as a full decimal conversion).
    std::uint64_t mantissa = 0;
    for (const char c : whole) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    double scale = 1;
    for (const char c : fraction) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        scale *= 10;
    }
    PlainNumber number;
    number.value = static_cast<double>(mantissa) / scale;
    if (text.front() == '-') number.value = -number.value;
    number.decimals = static_cast<int>(fraction.size());
    return number;
}

// How wide a cell's text shows: the characters of its longest line.
double TextWidth(std::string_view text) {
    std::size_t widest = 0, line = 0;
    for (const char c : text) {
        if (c == '\n') {
            line = 0;
            continue;
        }
        // UTF-8: count lead bytes only.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) widest = std::max(widest, ++line);
    }
    return static_cast<double>(widest);
}

}  // namespace

// The open workbook in its temporary directory, its formats and the sheet that
// rows go to.
struct WorkbookWriter::Book {
    // First, so that it goes last: every number libxlsxwriter writes, up to
    // freeing the workbook, has a decimal point.
    ClassicNumbers classicNumbers;
    std::string directory;  // the private temporary directory
    std::string path;       // the workbook in it
    lxw_workbook *workbook = nullptr;
    lxw_format *header = nullptr;
    lxw_format *date = nullptr;
    lxw_format *time = nullptr;
    std::vector<lxw_format *> amounts;  // by digits after the point
    lxw_worksheet *sheet = nullptr;
    std::string sheetName;  // the file name of the open sheet
    lxw_row_t row = 0;      // the next row of the open sheet
    std::vector<double> widths;
    std::vector<lxw_worksheet *> sheets;  // every sheet made

    ~Book() {
        if (workbook != nullptr) {
            // A workbook given up: libxlsxwriter frees it without closing the
            // sheets' temporary files, so they are closed here.
            for (lxw_worksheet *each : sheets) {
                if (each->optimize_tmpfile == nullptr) continue;
                std::fclose(each->optimize_tmpfile);
                each->optimize_tmpfile = nullptr;
            }
            lxw_workbook_free(workbook);
        }
        // Only the workbook is left in the directory (the sheets' temporary
        // files are removed at once).
        if (!directory.empty()) RemoveScratchDirectory(directory, path);
    }

    // Makes the temporary directory and the workbook in it; the system's
    // error number of what failed, or 0.
    int Open() {
        int error = 0;
        directory = MakeScratchDirectory(error);
        if (directory.empty()) return error;
        path = directory + "/workbook.xlsx";
        // Rows go to the sheets' temporary files as they come, so memory stays
        // bounded however big the backup is.
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = directory.data();
        workbook = workbook_new_opt(path.c_str(), &options);
        if (workbook == nullptr) return SystemErrorFromErrno(ENOMEM);
        header = workbook_add_format(workbook);
        format_set_bold(header);
        date = workbook_add_format(workbook);
        format_set_num_format(date, "yyyy-mm-dd");
        time = workbook_add_format(workbook);
        format_set_num_format(time, "hh:mm");
        return 0;
    }

    lxw_format *AmountFormat(int decimals) {
        const auto index = static_cast<std::size_t>(decimals);
        if (index >= amounts.size()) amounts.resize(index + 1, nullptr);
        if (amounts[index] == nullptr) {
            const std::string pattern = decimals == 0 ? "0" : "0." + std::string(index, '0');
            amounts[index] = workbook_add_format(workbook);
            format_set_num_format(amounts[index], pattern.c_str());
        }
        return amounts[index];
    }

    void Widen(lxw_col_t column, double width) {
        if (column >= widths.size()) widths.resize(column + 1, 0);
        widths[column] = std::max(widths[column], width);
    }

    void FinishSheet() {
        if (sheet == nullptr) return;
        for (std::size_t column = 0; column < widths.size(); ++column) {
            const double width = std::min(kWidestColumn, widths[column] + kColumnMargin);
            worksheet_set_column(sheet, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), width, nullptr);
        }
        sheet = nullptr;
        widths.clear();
    }

    // Starts the sheet of a file with its header row; false when the sheet
    // could not be made (its temporary file: every sheet holds one open).
    bool StartSheet(const std::string &fileName, const std::vector<std::string> &names) {
        FinishSheet();
        sheetName = fileName;
        row = 0;
        sheet = workbook_add_worksheet(workbook, SheetName(fileName).c_str());
        if (sheet == nullptr) return false;
        sheets.push_back(sheet);
        for (std::size_t column = 0; column < names.size(); ++column) {
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column), names[column].c_str(),
                                   header);
            Widen(static_cast<lxw_col_t>(column), TextWidth(names[column]));
        }
        worksheet_freeze_panes(sheet, 1, 0);
        row = 1;
        return true;
    }

    void WriteText(lxw_col_t column, const std::string &text) {
        // Always a string: a text that looks like a formula or a number
        // ("=1+1", "007") stays as the organizer holds it.
        if (!text.empty()) worksheet_write_string(sheet, row, column, text.c_str(), nullptr);
        Widen(column, TextWidth(text));
    }

    void WriteCell(lxw_col_t column, const SpreadsheetCell &cell) {
        switch (cell.kind) {
            case CellKind::Date:
                if (!IsCalendarDate(cell.date)) break;
                {
                    lxw_datetime value = {cell.date.year, cell.date.month, cell.date.day, 0, 0, 0};
                    worksheet_write_datetime(sheet, row, column, &value, date);
                }
                Widen(column, 10);
                return;
            case CellKind::Time:
                if (!IsClockTime(cell.time)) break;
                // A time of day is the part of a day that has passed.
                worksheet_write_number(sheet, row, column,
                                       (cell.time.hour * 60 + cell.time.minute) / 1440.0, time);
                Widen(column, 5);
                return;
            case CellKind::Amount:
                if (const std::optional<PlainNumber> number = ReadPlainNumber(cell.text)) {
                    worksheet_write_number(sheet, row, column, number->value,
                                           AmountFormat(number->decimals));
                    Widen(column, TextWidth(cell.text));
                    return;
                }
                break;
            case CellKind::Text:
                break;
        }
        WriteText(column, cell.text);
    }

    void WriteRow(const std::vector<SpreadsheetCell> &cells) {
        if (sheet == nullptr) return;
        for (std::size_t column = 0; column < cells.size(); ++column)
            WriteCell(static_cast<lxw_col_t>(column), cells[column]);
        ++row;
    }
};

WorkbookWriter::WorkbookWriter(OutputFiles &outputs, std::string fileName,
                               TextColumnCounts textColumns)
    : outputs_(outputs), fileName_(std::move(fileName)), textColumns_(std::move(textColumns)) {}

WorkbookWriter::~WorkbookWriter() = default;

RecordVerdict WorkbookWriter::Prepare(const Record &record) {
    if (record.mode == Mode::Sketch) {
        pictureName_ = SketchPictureName(record.sketchNumber);
        outputs_.WritePicture(record.sketchNumber, record.picture);
    }
    pendingSheet_ = sheetNames_.Of(record.mode, record.registerNumber);
    pendingHeader_.clear();
    if (book_ == nullptr || pendingSheet_ != book_->sheetName)
        pendingHeader_ = SpreadsheetHeader(record, textColumns_);
    // The workbook is read in every locale: amounts keep their decimal point,
    // and line breaks in cells are LF as spreadsheets write them.
    MakeSpreadsheetRow(record, '.', "\n", pictureName_, pendingRow_);
    RecordVerdict verdict;
    for (SpreadsheetCell &cell : pendingRow_)
        if (CutToCell(cell.text)) verdict.cut = true;
    return verdict;
}

void WorkbookWriter::Write() {
    if (failed_) return;
    if (book_ == nullptr) {
        book_ = std::make_unique<Book>();
        if (const int error = book_->Open(); error != 0) {
            book_.reset();
            failed_ = true;
            outputs_.ReportFileFailure(fileName_, error);
            return;
        }
    }
    if (pendingSheet_ != book_->sheetName) {
        errno = 0;
        if (!book_->StartSheet(pendingSheet_, pendingHeader_)) {
            // A workbook without one of its sheets would look whole: none is
            // written.
            const int error = SystemErrorFromErrno(errno != 0 ? errno : EIO);
            book_.reset();
            failed_ = true;
            outputs_.ReportFileFailure(fileName_, error);
            return;
        }
    }
    book_->WriteRow(pendingRow_);
}

void WorkbookWriter::EndJob() {
    if (book_ == nullptr) return;
    book_->FinishSheet();
    const lxw_error closed = workbook_close(book_->workbook);
    book_->workbook = nullptr;
    if (closed != LXW_NO_ERROR) {
        outputs_.ReportFileFailure(fileName_, SystemErrorFromErrno(EIO));
        book_.reset();
        return;
    }
    // The whole workbook through the output files, piece by piece.
    std::FILE *made = OpenStreamForReading(book_->path);
    if (made == nullptr) {
        outputs_.ReportFileFailure(fileName_, SystemErrorFromErrno(errno));
        book_.reset();
        return;
    }
    std::vector<std::uint8_t> piece(kCopyPiece);
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), made);
        if (got > 0)
            outputs_.WriteToFile(fileName_, {}, std::span<const std::uint8_t>(piece.data(), got));
        if (got < piece.size()) break;
    }
    const bool readFailed = std::ferror(made) != 0;
    std::fclose(made);
    outputs_.CloseOutputFile();
    if (readFailed) outputs_.ReportFileFailure(fileName_, SystemErrorFromErrno(EIO));
    book_.reset();
}

}  // namespace varnex
