// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The standard files form: every mode in the open format of its kind, so that
// today's calendars, address books and spreadsheets import them. Schedule,
// Reminder and To-do go to Schedule.ics, Reminder.ics and Todo.ics
// (iCalendar), Business and Personal to Business.vcf and Personal.vcf,
// Contacts to Contacts_<n>.vcf per register (vCard 3.0), every memo to a UTF-8
// text file of its own (placed and named as single memos are), sketches to
// their pictures and Sketch.csv, and Expense to Expense.csv (the spreadsheet
// CSV form).
#pragma once

#include <cstdint>
#include <string>

#include "csv_writer.h"
#include "output_files.h"
#include "record_output.h"

namespace varnex {

class StandardFilesWriter final : public RecordOutput {
public:
    // backupTime (UTC, seconds since 1970) stamps every calendar entry and
    // card. Memos are always files of their own, Tarvic programs' named with
    // their extensions when tarvicExtensions is set.
    StandardFilesWriter(OutputFiles &outputs, char decimalSeparator, bool tarvicExtensions,
                        std::int64_t backupTime);

    RecordVerdict Prepare(const Record &record) override;
    void Write() override;
    void EndRegister(Mode mode) override;
    void EndMode(Mode mode) override;
    void Flush() override { outputs_.Flush(); }
    bool AnyFailed() const override { return outputs_.AnyFailed(); }

private:
    // The entry or card of a record; a calendar's head goes with every entry,
    // for the file to begin with when the entry makes it.
    void PrepareEntry(const Record &record, std::string_view extension);

    OutputFiles &outputs_;
    CsvWriter spreadsheet_;
    bool tarvicExtensions_;
    std::string backupStamp_;  // the backup's time as every entry and card stamps it
    Mode mode_ = Mode::Schedule;
    int registerNumber_ = 0;
    std::string fileName_;  // the file being written; empty before its first entry
    std::string pendingFile_;
    FormFileNames calendarNames_{".ics"}, cardNames_{".vcf"};
    std::string pending_;
};

}  // namespace varnex
