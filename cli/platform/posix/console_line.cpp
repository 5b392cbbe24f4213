// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "console_line.h"

#include <unistd.h>

#include <string>

#include "console_output.h"

namespace varnex::cli {

bool PutConsoleLine(std::string_view text, std::FILE *stream) {
    // Only a terminal gets control bytes shown as "?"; a file or pipe receives the text's bytes
    // unchanged.
    std::string line = IsTerminal(stream) ? ShownOnTerminal(text) : std::string(text);
    line += '\n';
    const std::size_t written = std::fwrite(line.data(), 1, line.size(), stream);
    // The flush runs even after a short write, and ferror then also reports any earlier error on
    // the stream as this line's failure.
    const bool flushed = std::fflush(stream) == 0;
    return written == line.size() && flushed && std::ferror(stream) == 0;
}

bool IsTerminal(std::FILE *stream) {
    return isatty(fileno(stream)) != 0;
}

}  // namespace varnex::cli
