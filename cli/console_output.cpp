// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "console_output.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "console_line.h"
#include "console_platform.h"
#include "varnex/version.h"

namespace varnex::cli {

namespace {

// Shared by --version and the banner; the version text is joined into the literal at compile time.
constexpr std::string_view kTitleLine =
    "varnexcl v" VARNEX_DISPLAY_VERSION " - converts organizer backup files (JVB) to text files";
// The licence, on the line after the title line in --version.
constexpr std::string_view kLicenceLine = "Licensed under the Apache License, Version 2.0";
constexpr std::string_view kCreditLine =
    "Varnex project - reads the backup file only, never changes it";

// The array's size must match the count of lines: fewer would leave empty entries printed as blank
// lines, and more would not compile.
constexpr std::array<std::string_view, 18> kUsageLines = {
    "Syntax: varnexcl [-s][-b][-t <filetype>][-c <m1> ...] <jvb file> <output path>",
    "",
    " -s           Memo files are exported as single files",
    " -b           Tarvic files use the extensions .bas, .app and .inc",
    "",
    " -t<filetype> specifies the export file type",
    "        filetype: 1 - TXT (default)",
    "                  2 - Peltora CSV",
    "                  3 - Excel CSV",
    "",
    " -c<m1>,...   specifies the modes to export. Multiple modes can be concatenated",
    "            mode: 1 - Schedule        4 - Business        7 - Memo",
    "                  2 - Todo            5 - Personal        8 - Sketch",
    "                  3 - Reminder        6 - Contacts        9 - Expense",
    "                  default: all",
    "",
    "Example call:",
    kExampleLine,
};

// Options beyond those of the usage text, shown by --help after it; one entry
// per option, in the usage text's columns.
struct FurtherOption {
    std::string_view name;
    std::string_view meaning;
};

// As with kUsageLines, the size 8 must equal the number of entries, or empty entries would print
// as bare " " lines.
constexpr std::array<FurtherOption, 8> kFurtherOptions = {{
    {"-t 4", "standard files: iCalendar, vCard, CSV (UTF-8)"},
    {"-t 5", "CSV files for spreadsheets (UTF-8)"},
    {"-t 6", "one Excel workbook (.xlsx), a sheet per CSV file of -t 5"},
    {"--iso-dates", "dates as YYYY-MM-DD, times as HH:MM:SS (-t 1 to 3)"},
    {"-u", "texts are written as UTF-8 (converted from Windows-1252)"},
    {"-l", "lists the registers found instead of exporting them"},
    {"--json <file>", "records as JSON Lines to <file> (- is standard output)"},
    {"--version", "shows the program name, version and licence"},
}};

// Where the meaning starts, as in the usage text's " -s           Memo ...".
constexpr std::size_t kMeaningColumn = 14;

std::string FurtherOptionLine(const FurtherOption &option) {
    std::string line = " ";
    line += option.name;
    line.resize(std::max(kMeaningColumn, line.size() + 1), ' ');
    line += option.meaning;
    return line;
}

}  // namespace

// Every print goes through here, so a failed write becomes a StandardOutputFailed exception rather
// than a result each caller has to check.
void WriteLine(std::string_view text, std::FILE *stream) {
    if (!PutConsoleLine(text, stream)) throw StandardOutputFailed();
}

// Replaces C0 controls and DEL with '?', and also each two-byte UTF-8 C1 control (C2 80 to C2 9F)
// with one '?'. So "a\tb" shows as "a?b", C2 85 shows as "?", and C2 A9 is kept.
std::string ShownOnTerminal(std::string_view line) {
    constexpr unsigned char kC1Lead = 0xC2;  // UTF-8 of U+0080 to U+00BF
    std::string shown;
    shown.reserve(line.size());
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte < 0x20 || byte == 0x7F) {
            shown += '?';
            continue;
        }
        // The bounds check keeps the read inside the line; a C2 that is the last byte is copied
        // unchanged.
        if (byte == kC1Lead && at + 1 < line.size()) {
            const auto next = static_cast<unsigned char>(line[at + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                shown += '?';
                // Skips the continuation byte, so the whole sequence gives only one '?'.
                ++at;
                continue;
            }
        }
        shown += line[at];
    }
    return shown;
}

void PrintVersion(std::FILE *stream) {
    WriteLine(kTitleLine, stream);
    WriteLine(kLicenceLine, stream);
}

// Ends with a blank line, which separates the banner from whatever is printed next.
void PrintBanner(std::FILE *stream) {
    WriteLine(kTitleLine, stream);
    WriteLine(kCreditLine, stream);
    WriteLine("", stream);
}

void PrintUsage(std::FILE *stream) {
    for (std::string_view line : kUsageLines) WriteLine(line, stream);
}

// Starts with a blank line, so the heading stands apart from the usage text printed before it.
void PrintFurtherOptions(std::FILE *stream) {
    WriteLine("", stream);
    WriteLine("Further options:", stream);
    for (const FurtherOption &option : kFurtherOptions)
        WriteLine(FurtherOptionLine(option), stream);
}

}  // namespace varnex::cli
