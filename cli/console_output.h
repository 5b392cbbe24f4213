// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Lines on standard output, each checked as soon as it is written: the console
// program reports everything there, and a line that cannot be delivered ends
// the program with exit code 1.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varnex::cli {

// Thrown when a line could not be written to standard output.
class StandardOutputFailed : public std::runtime_error {
public:
    StandardOutputFailed() : std::runtime_error("cannot write to standard output") {}
};

// Writes text and a line end, flushes, and throws StandardOutputFailed when the
// stream reports an error. Standard error takes the lines when standard
// output carries the records ("--json -"); on a terminal the line is shown as
// ShownOnTerminal gives it (PutConsoleLine).
void WriteLine(std::string_view text, std::FILE *stream);

// Whether the stream that carries the messages is a terminal, where control
// bytes would act.
bool IsTerminal(std::FILE *stream);
// A line as a terminal may be given it: every control byte (0x00 to 0x1F and
// 0x7F) shown as "?", and every C1 control (U+0080 to U+009F) written in
// UTF-8 (C2 80 to C2 9F) as one "?", so that texts from a backup file, a file
// name or an argument cannot move the cursor, clear the screen or retitle the
// window. All other bytes stay as they are.
std::string ShownOnTerminal(std::string_view line);

// The title line, then the line that names the licence (Apache-2.0).
void PrintVersion(std::FILE *stream);
// Title line, credit line and an empty line.
void PrintBanner(std::FILE *stream);
void PrintUsage(std::FILE *stream);
// An empty line and the options that the usage text does not show.
void PrintFurtherOptions(std::FILE *stream);

}  // namespace varnex::cli
