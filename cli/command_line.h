// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Reading the command line into the settings of one export job.
//
// "-t" and "-c" switch to reading file type numbers or mode numbers; from then
// on every numeric argument is a value of the latest of the two. A value may
// also be joined to its option ("-t3", "-c7,8"), and mode numbers may be
// joined by commas ("-c 7,8"). An argument that looks like an option ("-x",
// "--name") but is none is an error. Everything else is positional: first the
// backup file, then the output directory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "varnex/jvbdec.h"

namespace varnex::cli {

struct JobSettings {
    std::uint32_t modeMask = VARNEX_MODE_ALL;
    std::uint32_t optionFlags = 0;
    std::string backupFilePath;
    std::string outputPath;
    bool listOnly = false;  // "-l": list the registers, write nothing
    bool isoDates = false;  // "--iso-dates": 2024-03-05 and 09:30:00 in the line forms
    // "--json FILE": JSON Lines to FILE ("-": standard output) instead of the
    // line form; the output path is then not used.
    std::optional<std::string> jsonLinesPath;
};

// The "--json" file name that means standard output.
inline constexpr std::string_view kStandardOutputName = "-";

// An argument that ends the program; message is the line to print.
struct ArgumentError {
    std::string message;
};

// Reads the arguments in order and stops at the first error.
std::variant<JobSettings, ArgumentError> ReadArguments(std::span<const std::string_view> arguments);

// Whether the arguments send the records to standard output ("--json -"; of
// several "--json", the last one counts, as when the settings are read). It is
// told from the whole list, also when an argument error stops the reading
// before or after that "--json", so that the program can choose the stream
// for the banner and every message before it prints anything.
bool RecordsOnStandardOutput(std::span<const std::string_view> arguments);

// The value of an argument that reads as a whole as a signed 32-bit integer:
// leading spaces, an optional sign, decimal digits or hexadecimal digits after
// "$", "x" or "0x" (either case). Anything else, out-of-range values included,
// gives no value.
std::optional<std::int32_t> ReadInteger(std::string_view text);

}  // namespace varnex::cli
