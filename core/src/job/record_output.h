// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What the job hands every decoded record to: one output form (the line form,
// JSON Lines, or a caller's record sink). Outputs only write; the job sends
// every message about a record from what an output tells it.
#pragma once

#include "varnex/records.h"

namespace varnex {

// What the job has to report about a record before it is written.
struct RecordVerdict {
    bool cut = false;  // the record's output was cut to fit ("Record is too long")
};

class RecordOutput {
public:
    virtual ~RecordOutput() = default;

    // Whether the output is handed the records of a mode. The records of a
    // mode it does not take are walked all the same (the walk ends where it
    // would end), but not decoded.
    virtual bool Takes(Mode) const { return true; }
    // Makes the record's output ready without writing it yet; what belongs to
    // the record ahead of its output (a sketch's picture) may be written here.
    // The job hands on only records that have something to show.
    virtual RecordVerdict Prepare(const Record &record) = 0;
    // Writes what Prepare made ready; not called for an empty record.
    virtual void Write() = 0;
    // After the walk of a register, and after the visit of a mode.
    virtual void EndRegister(Mode) {}
    virtual void EndMode(Mode) {}
    // After the visit of the last mode (also at the fatal stop), before the
    // summary: an output that makes its file whole at the end writes it here.
    virtual void EndJob() {}
    // Hands what the output has gathered to its files; the job calls it before
    // each of its messages.
    virtual void Flush() {}
    // Some file could not be created or written.
    virtual bool AnyFailed() const { return false; }
};

}  // namespace varnex
