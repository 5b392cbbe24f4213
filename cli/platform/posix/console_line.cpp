#include "console_line.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "console_output.h"

namespace varnex::cli {

bool PutConsoleLine(std::string_view text) {
    std::string line(text);
    line += '\n';
    const std::size_t written = std::fwrite(line.data(), 1, line.size(), stdout);
    const bool flushed = std::fflush(stdout) == 0;
    return written == line.size() && flushed && std::ferror(stdout) == 0;
}

bool StandardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) != 0;
}

}  // namespace varnex::cli
