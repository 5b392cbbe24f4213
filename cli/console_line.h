// One line on standard output, written by the platform's own means.
#pragma once

#include <string_view>

namespace varnex::cli {

// Writes text and the platform's line end and hands both to the system at
// once; false when standard output did not take them.
bool PutConsoleLine(std::string_view text);

}  // namespace varnex::cli
