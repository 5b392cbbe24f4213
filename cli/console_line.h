// One line on standard output or standard error, written by the platform's
// own means.
#pragma once

#include <cstdio>
#include <string_view>

namespace varnex::cli {

// Writes text and the platform's line end to stream (stdout or stderr) and
// hands both to the system at once; false when the stream did not take them.
bool PutConsoleLine(std::string_view text, std::FILE *stream);

}  // namespace varnex::cli
