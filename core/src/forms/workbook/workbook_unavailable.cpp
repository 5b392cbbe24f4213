// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The workbook of a build without libxlsxwriter (the Windows build): none.
// The entry then writes the spreadsheet CSV files instead, says so, and never
// makes a workbook writer.
#include <stdexcept>

#include "workbook_writer.h"

namespace varnex {

struct WorkbookWriter::Book {};

bool WorkbookAvailable() {
    return false;
}

WorkbookWriter::WorkbookWriter(OutputFiles &outputs, std::string, TextColumnCounts)
    : outputs_(outputs) {
    throw std::logic_error("no workbooks in this build");
}

WorkbookWriter::~WorkbookWriter() = default;

RecordVerdict WorkbookWriter::Prepare(const Record &) {
    throw std::logic_error("no workbooks in this build");
}

void WorkbookWriter::Write() {}

void WorkbookWriter::EndJob() {}

}  // namespace varnex
