// Lines on standard output, each checked as soon as it is written: the console
// program reports everything there, and a line that cannot be delivered ends
// the program with exit code 1.
#pragma once

#include <stdexcept>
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

void PrintTitleLine();
// Title line, credit line and an empty line.
void PrintBanner();
void PrintUsage();
// An empty line and the options that the usage text does not show.
void PrintFurtherOptions();

}  // namespace varnex::cli
