// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The export job: the visit of the selected modes in the internal order, the
// register loop of each mode, the walk over each register's records, the
// count messages and the summary. The job alone sends the messages of the
// walk, counts and numbers sketches, and hands every decoded record to its
// output.
#pragma once

#include <cstdint>
#include <functional>

#include "backup_reader.h"
#include "messages.h"
#include "record_output.h"
#include "varnex/export.h"

namespace varnex {

struct JobSettings {
    std::uint32_t modeMask = VARNEX_MODE_ALL;
    bool listOnly = false;  // one listing line per register instead of count messages
    // Asked before every record; true stops the job there (ExportStopped).
    std::function<bool()> stopRequested;
    // Told before every record where the job is.
    std::function<void(const ExportProgress &)> progress;
};

// Runs a job on an opened backup file, record by record into output.
ExportOutcome RunJob(const JobSettings &settings, const Messages &messages, File backup,
                     RecordOutput &output);

}  // namespace varnex
