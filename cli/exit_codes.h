// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The console program's exit code for the outcome of a job.
#pragma once

#include "varnex/export.h"

namespace varnex::cli {

// 0 for a job that ran to its end with "Done." or the no-data warning, 1 for
// the fatal stop, 2 when the backup file could not be opened, nothing it holds
// could be found, an output file could not be written, or some data was not
// converted whole.
int ExitCodeOf(const ExportOutcome &outcome);

}  // namespace varnex::cli
