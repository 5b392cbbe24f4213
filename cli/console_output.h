// Lines on standard output, each checked as soon as it is written: the console
// program reports everything there, and a line that cannot be delivered ends
// the program with exit code 1.
#pragma once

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
// stream reports an error.
void WriteLine(std::string_view text);

// Whether standard output is a terminal, where control bytes would act.
bool StandardOutputIsTerminal();
// A message as a terminal may be given it: every control byte (0x00 to 0x1F
// and 0x7F) shown as "?", so that texts from a backup file or a file name
// cannot move the cursor, clear the screen or retitle the window.
std::string ShownOnTerminal(std::string_view message);

void PrintTitleLine();
// Title line, credit line and an empty line.
void PrintBanner();
void PrintUsage();

}  // namespace varnex::cli
