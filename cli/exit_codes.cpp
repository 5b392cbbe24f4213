// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "exit_codes.h"

namespace varnex::cli {

int ExitCodeOf(const ExportOutcome &outcome) {
    switch (outcome.end) {
        // Only the fatal stop gives 1.
        case ExportEnd::TruncatedBackup:
            return 1;
        case ExportEnd::BackupNotOpened:
        case ExportEnd::NotSupported:
            return 2;
        case ExportEnd::Done:
        case ExportEnd::NoDataItem:
            break;
    }
    // Done and NoDataItem end here: a failed output file or data not converted whole still gives
    // 2, otherwise 0.
    return outcome.outputFailed || outcome.dataLost ? 2 : 0;
}

}  // namespace varnex::cli
