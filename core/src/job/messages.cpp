// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "messages.h"

#include <string>

#include "file_services.h"

namespace varnex {
namespace {

// The mode name is followed directly by the number; for example, Schedule register 3 gives
// "Schedule3". Since every ending starts with ": ", an error reads "Error: Schedule3: Register is
// incomplete".
std::string RegisterName(Mode mode, int registerNumber) {
    return std::string(InfoOf(mode).name) + std::to_string(registerNumber);
}

// The register errors after which some data of the register was not
// converted whole.
bool TellsOfLostData(std::string_view ending) {
    // Only these four endings are counted. The three out-of-file endings and "Register not found"
    // are sent without raising the problem count.
    return ending == register_error::kIncompleteRegister ||
           ending == register_error::kIncompleteRecord || ending == register_error::kZeroLength ||
           ending == register_error::kTooLong;
}

}  // namespace

// This message does not raise the problem count.
void Messages::FileNotFound(std::string_view path) const {
    sink_("Error:  File not found (" + std::string(path) + ")");
}

void Messages::RegisterError(Mode mode, int registerNumber, std::string_view ending) const {
    // The count rises before the message is sent, so ProblemCount already includes it when the
    // sink is called.
    if (TellsOfLostData(ending)) ++problemCount_;
    sink_("Error: " + RegisterName(mode, registerNumber) + std::string(ending));
}

void Messages::RecordsConverted(Mode mode, int registerNumber, long count) const {
    sink_(RegisterName(mode, registerNumber) + ": " + std::to_string(count) +
          " record(s) converted.");
}

void Messages::CannotWrite(std::string_view path, int error) const {
    // Only kErrorIsBackupFile gets its own text; any other value goes through ReasonOf.
    const std::string reason =
        error == kErrorIsBackupFile ? "it is the backup file being read" : ReasonOf(error);
    // Every CannotWrite counts as a problem, whatever its reason.
    ++problemCount_;
    sink_("Warning: Cannot write " + std::string(path) + " (" + reason + ")");
}

void Messages::Summary(ExportEnd end) const {
    switch (end) {
        case ExportEnd::Done:
            sink_("Done.");
            break;
        case ExportEnd::NoDataItem:
            sink_("Warning: No data item for conversion");
            break;
        case ExportEnd::NotSupported:
            sink_(
                "Error! This software not yet support this JVB file! Please, send this JVB file "
                "to " +
                std::string(kSupportAddress) + " E-mail address for examination!");
            break;
        // These two ends send no summary line.
        case ExportEnd::BackupNotOpened:
        case ExportEnd::TruncatedBackup:
            break;
    }
}

// For example: "Memo2: English, offset 1024, 5 record(s) in header, 5 decodable". The language
// number is looked up through LanguageName.
void Messages::RegisterListed(Mode mode, int registerNumber, int language, long long offset,
                              long recordCount, long decodable) const {
    sink_(RegisterName(mode, registerNumber) + ": " + std::string(LanguageName(language)) +
          ", offset " + std::to_string(offset) + ", " + std::to_string(recordCount) +
          " record(s) in header, " + std::to_string(decodable) + " decodable");
}

}  // namespace varnex
