// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Every message text of an export job is built here, so that the exact texts
// are in one place. Messages go to the job's sink in the order they arise.
#pragma once

#include <cstddef>
#include <string_view>

#include "modes.h"
#include "varnex/export.h"

namespace varnex {

// The endings of the messages about a register: "Error: " + mode name +
// register number + ending.
namespace register_error {
inline constexpr std::string_view kOutOfFile1 = ": Out of file (1)";
inline constexpr std::string_view kOutOfFile2 = ": Out of file (2)";
inline constexpr std::string_view kOutOfFile3 = ": Out of file (3)";
inline constexpr std::string_view kNotFound = ": Register not found";
inline constexpr std::string_view kIncompleteRegister = ": Register is incomplete";
inline constexpr std::string_view kZeroLength = ": Record length is zero";
inline constexpr std::string_view kIncompleteRecord = ": Record is incomplete";
inline constexpr std::string_view kTooLong = ": Record is too long";
}  // namespace register_error

inline constexpr std::string_view kSupportAddress = "support@varnex.example";

class Messages {
public:
    explicit Messages(const MessageSink &sink) : sink_(sink) {}

    void FileNotFound(std::string_view path) const;
    void RegisterError(Mode mode, int registerNumber, std::string_view ending) const;
    void RecordsConverted(Mode mode, int registerNumber, long count) const;
    // error is an errno value or kErrorIsBackupFile.
    void CannotWrite(std::string_view path, int error) const;
    void Summary(ExportEnd end) const;
    // A line of the register listing: the register, the language of its
    // signature, where the signature stands and what its records give.
    void RegisterListed(Mode mode, int registerNumber, int language, long long offset,
                        long recordCount, long decodable) const;

    // How many messages told of a file not written or of data not converted
    // whole (the messages behind ExportOutcome's outputFailed and dataLost).
    long ProblemCount() const { return problemCount_; }

private:
    const MessageSink &sink_;
    // Counted as the messages go out; the messages are passed around as a
    // constant, since sending one changes nothing else of them.
    mutable long problemCount_ = 0;
};

}  // namespace varnex
