// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
/* Varnex decoder core: the one entry of an export job.
 *
 * ExportBackup converts the registers of the selected modes of one JVB backup
 * file into text files in the output directory and reports everything it does,
 * and everything that goes wrong, as message texts through the callback.
 *
 * Contract:
 *  - the backup file is only read, never changed;
 *  - nothing is ever read outside the bytes actually read from the file, and
 *    nothing is written outside the job's own buffers, whatever the file holds;
 *  - the call never ends the process: a truncated backup file ("Out of file")
 *    ends the job early, after its message, without the summary;
 *  - messages are delivered synchronously, in order, on the caller's thread; a
 *    text is valid only during the call of the callback;
 *  - the regional formats of dates, times and amounts are those of the process
 *    locale (LC_TIME, LC_NUMERIC) when the job starts.
 */
#ifndef VARNEX_JVBDEC_H
#define VARNEX_JVBDEC_H

/* A C header, for C and C++ callers alike: C includes, typedef and C-style
 * constant names are kept on purpose. */
/* NOLINTBEGIN(modernize-deprecated-headers,modernize-use-using,readability-identifier-naming) */
#include <stdint.h>

#include "varnex/api.h"
#include "varnex/varnex.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Receives one message of the job; context is the pointer given to ExportBackup. */
typedef void (*MessageProc)(const char *text, void *context);

/* The mode mask bits VARNEX_MODE_* are those of varnex/varnex.h. */

/* Option flags. The output form: standard files win over spreadsheet CSV,
 * which wins over the workbook, which wins over Peltora CSV, which wins over Excel CSV; none of
 * them gives TXT lines. */
enum {
    VARNEX_OPTION_PELTORA_CSV = 1,
    VARNEX_OPTION_EXCEL_CSV = 2,
    VARNEX_OPTION_TARVIC_EXTENSIONS = 4,
    VARNEX_OPTION_SINGLE_MEMOS = 8,
    /* Texts written as UTF-8 (converted from Windows-1252); Excel CSV files
     * then begin with the UTF-8 byte order mark. */
    VARNEX_OPTION_UTF8 = 16,
    /* Standard files, all UTF-8: Schedule.ics, Reminder.ics and Todo.ics
     * (iCalendar), Business.vcf, Personal.vcf and Contacts_<n>.vcf (vCard
     * 3.0), one text file per memo (as with the single memos option, line
     * breaks CR LF), the sketch pictures with Sketch.csv, and Expense.csv
     * (the spreadsheet CSV form). The UTF-8 and Peltora/Excel flags are not
     * used. */
    VARNEX_OPTION_STANDARD_FILES = 32,
    /* Spreadsheet CSV: every mode as <mode>.csv (RFC 4180, UTF-8 with a byte
     * order mark, CR LF, a header row, dates YYYY-MM-DD and times HH:MM);
     * memos as UTF-8 single files when VARNEX_OPTION_SINGLE_MEMOS is set. */
    VARNEX_OPTION_SPREADSHEET_CSV = 64,
    /* Excel workbook: one <backup name>.xlsx with a sheet per file of the
     * spreadsheet CSV form (same columns and headers; dates, times and
     * amounts as typed cells, texts as text cells) and the sketch pictures
     * beside it. Spreadsheet CSV and standard files win over it. A build
     * without workbooks (Windows) writes the spreadsheet CSV files instead
     * and says so. */
    VARNEX_OPTION_WORKBOOK = 128
};
/* NOLINTEND(modernize-deprecated-headers,modernize-use-using,readability-identifier-naming) */

/* Runs one export job to its end. Bits of modeMask above 8 and unknown option
 * bits are ignored. An empty output directory means the current directory. */
VARNEX_API void ExportBackup(const char *outputDirectory, const char *backupFilePath,
                             int32_t modeMask, int32_t optionFlags, MessageProc messageProc,
                             void *context);

#ifdef __cplusplus
}
#endif

#endif
