// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The jobs behind the library's entries: the C interface (c_interface.cpp)
// and ExportBackup run them; the C++ interface reaches them through the C one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "varnex/export.h"
#include "varnex/records.h"

namespace varnex {

// What a job handed to its output, counted as it goes.
struct JobTally {
    std::uint64_t records = 0;    // records written (handed over)
    std::uint64_t registers = 0;  // registers walked
    long problems = 0;            // as ExportOutcome's, also when the job stopped
};

// Runs an export job. The form comes from the request's option flags,
// listOnly and JSON Lines fields; an empty output directory is the current
// directory. Throws ExportStopped when stopRequested asked to stop, and what
// the sinks throw.
ExportOutcome RunExportJob(const ExportRequest &request, const MessageSink &sink, JobTally &tally);

struct RecordJob {
    std::string backupFilePath;
    std::uint32_t modeMask = VARNEX_MODE_ALL;
    std::function<void(const Record &record)> records;     // may be empty
    std::function<bool()> stopRequested;                   // may be empty
    std::function<void(const ExportProgress &)> progress;  // may be empty
};

// Reads the records of the selected modes into job.records; writes no file.
ExportOutcome ReadRecordsJob(const RecordJob &job, const MessageSink &sink, JobTally &tally);

}  // namespace varnex
