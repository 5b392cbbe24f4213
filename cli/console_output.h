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
// output carries the records ("--json -").
void WriteLine(std::string_view text, std::FILE *stream = stdout);

// Whether the stream that carries the messages is a terminal, where control
// bytes would act.
bool IsTerminal(std::FILE *stream);
// A message as a terminal may be given it: every control byte (0x00 to 0x1F
// and 0x7F) shown as "?", so that texts from a backup file or a file name
// cannot move the cursor, clear the screen or retitle the window.
std::string ShownOnTerminal(std::string_view message);

void PrintTitleLine();
// Title line, credit line and an empty line.
void PrintBanner(std::FILE *stream = stdout);
void PrintUsage();
// An empty line and the options that the usage text does not show.
void PrintFurtherOptions();

}  // namespace varnex::cli
