// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Varnex decoder core, C++ entry.
//
// RunExport runs the same job as ExportBackup, but takes the regional settings
// as a value (so that the result never depends on the machine's locales) and
// tells its caller how the job ended. It never ends the process and never
// prints: every message goes to the sink, in order. Exceptions thrown by the
// sink pass out of RunExport after every file and buffer of the job has been
// released.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "varnex/api.h"
#include "varnex/jvbdec.h"

namespace varnex {

// Regional formats of dates, times and amounts. The patterns are strftime
// patterns; the defaults are those of the C locale (03/05/24, 09:30:00, ".").
struct RegionalSettings {
    std::string shortDatePattern = "%m/%d/%y";
    std::string longTimePattern = "%H:%M:%S";
    char decimalSeparator = '.';
    // Dates and times as the operating system formats them for the user's
    // regional settings; the two patterns are then not used. On Windows the
    // short date and the long time come from the user's locale this way.
    bool userLocaleFormats = false;

    // The user's settings: on POSIX systems the process locale (nl_langinfo
    // D_FMT and T_FMT, localeconv); on Windows the user's locale (short date,
    // long time, decimal separator).
    VARNEX_API static RegionalSettings FromProcessLocale();

    // Dates as 2024-03-05 and times as 09:30:00 whatever the locale; the
    // decimal separator stays as it is.
    void UseIsoDates() {
        shortDatePattern = "%Y-%m-%d";
        longTimePattern = "%H:%M:%S";
        userLocaleFormats = false;
    }
};

// The modes, in the internal order (varnex/records.h).
enum class Mode : std::uint8_t;

// Where a running job is: told before every record it reads.
struct ExportProgress {
    std::int64_t position = 0;  // offset of the record in the backup file
    Mode mode{};
    int registerNumber = 0;  // as the messages count registers: 1, 2, ...
};

struct ExportRequest {
    std::string outputDirectory;
    std::string backupFilePath;
    std::uint32_t modeMask = VARNEX_MODE_ALL;
    std::uint32_t optionFlags = 0;
    RegionalSettings regional;
    // List the registers found instead of converting them: the same search and
    // record walk, one line per register, and no file or directory written.
    bool listOnly = false;
    // The JSON Lines form instead of the line form: every record as one JSON
    // object on a line of its own (AppendJsonLine, varnex/records.h), handed
    // to jsonLinesStream when it is set, else written to the file
    // jsonLinesPath, created anew when its first record is written. No other
    // file is written; the output directory and the line options are not used.
    std::string jsonLinesPath;
    std::function<void(std::string_view bytes)> jsonLinesStream;
    // Asked between two records; when it answers true the job stops there and
    // RunExport throws ExportStopped (no summary is given). May be called from
    // the job's thread while another thread sets what it answers.
    std::function<bool()> stopRequested;
    // Told where the job is, before every record and on the job's thread;
    // changes nothing the job writes or says.
    std::function<void(const ExportProgress &)> progress;
};

// Thrown out of RunExport when the request's stopRequested asked the job to
// stop; every file and buffer of the job has been released by then.
class ExportStopped : public std::exception {
public:
    const char *what() const noexcept override { return "export stopped"; }
};

// How a job ended. The summary values tell which summary message was given.
enum class ExportEnd {
    Done,             // "Done."
    NoDataItem,       // "Warning: No data item for conversion"
    NotSupported,     // "Error! This software not yet support this JVB file! ..."
    BackupNotOpened,  // "Error:  File not found (...)"; no summary
    TruncatedBackup,  // "Out of file (1|2|3)": the fatal stop; no summary
};

struct ExportOutcome {
    ExportEnd end = ExportEnd::Done;
    bool outputFailed = false;  // some output file could not be created or written
    // Some data of the backup was not converted whole: "Register is
    // incomplete", "Record is incomplete", "Record is too long" or "Record
    // length is zero" was delivered.
    bool dataLost = false;
    // How many messages told of a file not written or of data not converted
    // whole: the messages behind outputFailed and dataLost.
    long problems = 0;
};

using MessageSink = std::function<void(std::string_view text)>;

VARNEX_API ExportOutcome RunExport(const ExportRequest &request, const MessageSink &sink);

}  // namespace varnex
