// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The workbook form: one Office Open XML workbook (.xlsx) named after the
// backup file, with one sheet per file of the spreadsheet CSV form (the sheet
// named like the file without ".csv"), its columns and header texts, but
// typed cells: dates and times as date and time cells, amounts as numbers,
// every other value as a text cell (never a formula). Sketch pictures are
// written as BMP files beside it. The workbook is made in a private temporary
// directory and then written whole through the output files, so that it
// follows their rules (made inside the output directory, never the backup).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "csv_writer.h"
#include "output_files.h"
#include "record_output.h"
#include "varnex/records.h"

namespace varnex {

// The workbook's file name: the backup file's name with its extension
// replaced by ".xlsx" ("sample.jvb" gives "sample.xlsx").
std::string WorkbookFileName(std::string_view backupFilePath);

// An Excel sheet name: at most 31 characters.
std::string SheetName(std::string_view fileName);

class WorkbookWriter final : public RecordOutput {
public:
    // outputs writes the workbook and the pictures; the text modes' sheets get
    // as many text columns as textColumns holds for their file.
    WorkbookWriter(OutputFiles &outputs, std::string fileName, TextColumnCounts textColumns);
    ~WorkbookWriter() override;

    RecordVerdict Prepare(const Record &record) override;
    void Write() override;
    void EndJob() override;
    void Flush() override { outputs_.Flush(); }
    bool AnyFailed() const override { return outputs_.AnyFailed(); }

private:
    struct Book;

    OutputFiles &outputs_;
    std::string fileName_;
    TextColumnCounts textColumns_;
    std::unique_ptr<Book> book_;  // made at the first row
    // The workbook could not be made (told); unread where no workbook is built.
    [[maybe_unused]] bool failed_ = false;
    std::string pendingSheet_;
    FormFileNames sheetNames_{""};
    std::vector<std::string> pendingHeader_;  // empty when the row goes to the open sheet
    std::vector<SpreadsheetCell> pendingRow_;
    std::string pictureName_;
};

}  // namespace varnex
